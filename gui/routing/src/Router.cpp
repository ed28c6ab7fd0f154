// The router works in three steps per transaction:
//
// 1. Grid. The obstacles, grown by the shape buffer (by half the gap where
//    two shapes stand closer), give the interesting x
//    and y lines (their edges), and every connector adds the lines through
//    where its route leaves and enters its blocks. A line counts only along
//    the free stretches between obstacles that hold what made it, and nodes
//    are where two such stretches cross: an orthogonal visibility graph (see
//    Grid.h). A shortest route with few bends among rectangles can always be
//    drawn on it.
// 2. Search. A connector's end points usually lie inside their own blocks: the
//    route runs straight east from the source until it leaves every obstacle
//    holding it, and enters the target on a straight eastward run from where
//    its obstacles begin. Between those two grid nodes an A* search finds the
//    cheapest path: length, plus a penalty per bend, per segment running away
//    from the target and per run shared with another connector's route. A
//    search state is a node and the heading it was reached with; the estimate
//    is the distance plus the fewest bends any path would need, so it never
//    overestimates. Of paths equal in cost the one crossing the fewest other
//    routes wins, and then a fixed rule decides.
// 3. Nudging. Searched routes share grid lines; parallel segments of
//    different connectors that run side by side are then pushed apart to the
//    ideal spacing within the free channel between the obstacles
//    (Nudging.cpp).
//
// Only connectors whose route may change are searched again: new ones, those
// whose ends moved, and those whose route's bounds touch the place an obstacle
// left or came to. Nudging runs over all routes, and a connector is called
// back when its final point list differs from the one it had.

#include "tolvane/routing/Router.h"

#include "Grid.h"
#include "Nudging.h"
#include "ObstacleIndex.h"
#include "PathSearch.h"
#include "RouteShape.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace tolvane::routing {

namespace {

// Where a straight run from the point, east or west, leaves every obstacle
// that holds it (touching obstacles count as one).
double leaveObstacles(Point point, const ObstacleIndex& obstacles, bool eastward) {
    double x = point.x;
    for (bool moved = true; moved;) {
        moved = false;
        obstacles.forEachNear({x, point.y}, [&](const Rect& obstacle) {
            if (obstacle.top < point.y && point.y < obstacle.bottom && obstacle.left < x && x < obstacle.right) {
                x = eastward ? obstacle.right : obstacle.left;
                moved = true;
            }
        });
    }
    return x;
}

struct Runs {
    double exitX;  // where the run from the source leaves its obstacles
    double entryX; // where the run into the target enters them
};

SearchEnds searchEnds(Point source, Point target, const Runs& runs, const Grid& grid) {
    return {*grid.nodeAt({runs.exitX, source.y}),
            runs.exitX != source.x,
            *grid.nodeAt({runs.entryX, target.y}),
            runs.entryX != target.x,
            source,
            target};
}

// The graphs of one transaction: the one among the obstacles, and, made only
// when a target is walled in by obstacles, the one through them, which keeps
// the directions at the ends for such a route too. Both count the uses of the
// same routes.
class Graphs {
public:
    Graphs(std::vector<Rect> obstacles, std::vector<Point> ends, const Settings& settings, SearchMemory& memory)
        : obstacles_(std::move(obstacles)), ends_(std::move(ends)), settings_(settings), memory_(memory),
          among_(Grid::amongObstacles(obstacles_, ends_, frame())), amongSearch_(among_, settings_, memory_) {}
    Graphs(const Graphs&) = delete;
    Graphs& operator=(const Graphs&) = delete;

    void addUses(const Route& route) {
        among_.addUses(route);
        if (through_)
            through_->grid.addUses(route);
        routes_.push_back(route);
    }

    Route find(Point source, Point target, const Runs& runs) {
        Route path = amongSearch_.find(searchEnds(source, target, runs, among_));
        if (path.empty()) {
            if (!through_) {
                through_.emplace(Grid::throughObstacles(obstacles_, ends_, frame()), settings_, memory_);
                for (const Route& route : routes_)
                    through_->grid.addUses(route);
            }
            path = through_->search.find(searchEnds(source, target, runs, through_->grid));
        }
        path.insert(path.begin(), source);
        path.push_back(target);
        return simplified(path);
    }

private:
    struct Through {
        Through(Grid&& made, const Settings& settings, SearchMemory& memory)
            : grid(std::move(made)), search(grid, settings, memory) {}
        Grid grid;
        PathSearch search;
    };

    double frame() const { return settings_.shapeBuffer + settings_.idealNudging; }

    std::vector<Rect> obstacles_;
    std::vector<Point> ends_;
    const Settings& settings_;
    SearchMemory& memory_;
    Grid among_;
    PathSearch amongSearch_;
    std::optional<Through> through_;
    std::vector<Route> routes_;
};

template <typename Id, typename Entry> Entry& entryOf(std::map<Id, Entry>& entries, Id id, const char* what) {
    const auto found = entries.find(id);
    if (found == entries.end())
        throw std::invalid_argument(std::string("Router: unknown ") + what);
    return found->second;
}

// Coordinates that are not finite would break the ordering of grid lines.
const Rect& checked(const Rect& bounds) {
    const bool finite = std::isfinite(bounds.left) && std::isfinite(bounds.top) &&
                        std::isfinite(bounds.right) && std::isfinite(bounds.bottom);
    if (!finite || bounds.left > bounds.right || bounds.top > bounds.bottom)
        throw std::invalid_argument(
            "Router: a shape needs finite bounds with left <= right and top <= bottom");
    return bounds;
}

Point checked(Point point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        throw std::invalid_argument("Router: a connector's end needs finite coordinates");
    return point;
}

} // namespace

struct Router::State {
    struct ShapeEntry {
        Rect bounds;
        // The bounds the last transaction routed with; none before the first.
        std::optional<Rect> routedBounds;
    };

    struct ConnectorEntry {
        Point source;
        Point target;
        RouteChanged routeChanged;
        bool endsChanged = true;
        Route searched; // before nudging
        Route route;
    };

    Settings settings;
    std::map<ShapeId, ShapeEntry> shapes;
    std::map<ConnectorId, ConnectorEntry> connectors;
    // Where shapes were routed that have been removed since.
    std::vector<Rect> removedBounds;
    SearchMemory searchMemory;
    bool pending = false;
    std::uint32_t nextShape = 0;
    std::uint32_t nextConnector = 0;

    std::vector<Rect> obstacles() const {
        std::vector<Rect> bounds;
        bounds.reserve(shapes.size());
        for (const auto& [id, shape] : shapes)
            bounds.push_back(shape.bounds);
        return bufferedObstacles(bounds, settings.shapeBuffer);
    }

    // The grown places where obstacles came or went; marks the shapes routed.
    std::vector<Rect> takeChangedAreas() {
        std::vector<Rect> areas;
        for (const Rect& bounds : removedBounds)
            areas.push_back(grownBy(bounds, settings.shapeBuffer));
        removedBounds.clear();
        for (auto& [id, shape] : shapes) {
            if (shape.routedBounds == shape.bounds)
                continue;
            areas.push_back(grownBy(shape.bounds, settings.shapeBuffer));
            if (shape.routedBounds)
                areas.push_back(grownBy(*shape.routedBounds, settings.shapeBuffer));
            shape.routedBounds = shape.bounds;
        }
        return areas;
    }

    // Where the routes leave their sources' blocks and enter their targets'.
    std::vector<Point> runEnds(const std::vector<Runs>& runs) const {
        std::vector<Point> ends;
        auto run = runs.begin();
        for (const auto& [id, connector] : connectors) {
            ends.push_back({run->exitX, connector.source.y});
            ends.push_back({run->entryX, connector.target.y});
            ++run;
        }
        return ends;
    }
};

Router::Router(const Settings& settings) : state_(std::make_unique<State>()) {
    state_->settings = settings;
}

Router::~Router() = default;

ShapeId Router::addShape(const Rect& bounds) {
    const ShapeId id{state_->nextShape++};
    state_->shapes.emplace(id, State::ShapeEntry{checked(bounds), std::nullopt});
    state_->pending = true;
    return id;
}

void Router::moveShape(ShapeId shape, const Rect& bounds) {
    State::ShapeEntry& entry = entryOf(state_->shapes, shape, "shape");
    if (entry.bounds == checked(bounds))
        return;
    entry.bounds = bounds;
    state_->pending = true;
}

void Router::removeShape(ShapeId shape) {
    const State::ShapeEntry& entry = entryOf(state_->shapes, shape, "shape");
    if (entry.routedBounds)
        state_->removedBounds.push_back(*entry.routedBounds);
    state_->shapes.erase(shape);
    state_->pending = true;
}

ConnectorId Router::addConnector(Point source, Point target, RouteChanged routeChanged) {
    const ConnectorId id{state_->nextConnector++};
    state_->connectors.emplace(
        id, State::ConnectorEntry{checked(source), checked(target), std::move(routeChanged)});
    state_->pending = true;
    return id;
}

void Router::setEnds(ConnectorId connector, Point source, Point target) {
    State::ConnectorEntry& entry = entryOf(state_->connectors, connector, "connector");
    if (entry.source == checked(source) && entry.target == checked(target))
        return;
    entry.source = source;
    entry.target = target;
    entry.endsChanged = true;
    state_->pending = true;
}

void Router::removeConnector(ConnectorId connector) {
    entryOf(state_->connectors, connector, "connector");
    state_->connectors.erase(connector);
    state_->pending = true;
}

const Route& Router::route(ConnectorId connector) const {
    return entryOf(state_->connectors, connector, "connector").route;
}

bool Router::processTransaction() {
    State& state = *state_;
    if (!state.pending)
        return false;
    state.pending = false;

    const std::vector<Rect> changedAreas = state.takeChangedAreas();
    const std::vector<Rect> obstacles = state.obstacles();
    const ObstacleIndex obstacleIndex(obstacles);
    std::vector<Runs> runs;
    for (const auto& [id, connector] : state.connectors)
        runs.push_back({leaveObstacles(connector.source, obstacleIndex, true),
                        leaveObstacles(connector.target, obstacleIndex, false)});
    Graphs graphs(obstacles, state.runEnds(runs), state.settings, state.searchMemory);

    // Stale routes are searched again in connector order, each seeing the
    // kept routes and those searched before it.
    std::vector<bool> stale;
    for (auto& [id, connector] : state.connectors) {
        Route drawn = connector.searched;
        drawn.insert(drawn.end(), connector.route.begin(), connector.route.end());
        const Rect reach = boundsOf(drawn);
        const bool touched =
            !drawn.empty() && std::any_of(changedAreas.begin(), changedAreas.end(),
                                          [&](const Rect& area) { return touches(area, reach); });
        stale.push_back(connector.endsChanged || touched);
        if (!stale.back())
            graphs.addUses(connector.searched);
    }
    std::size_t index = 0;
    for (auto& [id, connector] : state.connectors) {
        if (stale[index]) {
            connector.searched = graphs.find(connector.source, connector.target, runs[index]);
            connector.endsChanged = false;
            graphs.addUses(connector.searched);
        }
        ++index;
    }

    std::vector<Route> searched;
    for (const auto& [id, connector] : state.connectors)
        searched.push_back(connector.searched);
    std::vector<Route> routes = nudged(std::move(searched), obstacles, state.settings.idealNudging);
    std::vector<ConnectorId> changed;
    auto route = routes.begin();
    for (auto& [id, connector] : state.connectors) {
        if (connector.route != *route) {
            connector.route = std::move(*route);
            changed.push_back(id);
        }
        ++route;
    }
    for (const ConnectorId id : changed) {
        // A callback may remove connectors, its own too.
        const auto found = state.connectors.find(id);
        if (found == state.connectors.end() || !found->second.routeChanged)
            continue;
        const RouteChanged callback = found->second.routeChanged;
        const Route changedRoute = found->second.route;
        callback(changedRoute);
    }
    return true;
}

} // namespace tolvane::routing
