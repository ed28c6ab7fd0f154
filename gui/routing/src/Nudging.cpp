#include "Nudging.h"

#include "RouteShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>

namespace tolvane::routing {

namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// One axis seen generically: for vertical segments, "across" is x and "along" is y.
struct Axis {
    bool vertical;

    double across(const Point& p) const { return vertical ? p.x : p.y; }
    double along(const Point& p) const { return vertical ? p.y : p.x; }
    void setAcross(Point& p, double value) const { (vertical ? p.x : p.y) = value; }
    double acrossLow(const Rect& r) const { return vertical ? r.left : r.top; }
    double acrossHigh(const Rect& r) const { return vertical ? r.right : r.bottom; }
    double alongLow(const Rect& r) const { return vertical ? r.top : r.left; }
    double alongHigh(const Rect& r) const { return vertical ? r.bottom : r.right; }
};

struct Segment {
    std::size_t route;
    std::size_t index; // from point index to index + 1
    double position;   // across
    double low;        // along
    double high;
    // Where the segment may go without crossing an obstacle or turning a
    // neighbouring segment around.
    double channelLow;
    double channelHigh;
    // The side (-1, 0 or 1, across) to which the route continues at the low and
    // high end of the span.
    int lowArm;
    int highArm;
};

int sideOf(double value, double position) {
    return value < position ? -1 : (value > position ? 1 : 0);
}

// Narrows the channel so that the neighbouring segment ending at `neighbour`
// keeps its direction; a first or last segment also keeps some length.
void keepNeighbour(Segment& segment, double neighbour, bool endSegment) {
    const double distance = std::abs(neighbour - segment.position);
    const double margin = endSegment ? std::min(1.0, distance) : 0.0;
    if (neighbour < segment.position)
        segment.channelLow = std::max(segment.channelLow, neighbour + margin);
    else
        segment.channelHigh = std::min(segment.channelHigh, neighbour - margin);
}

void fitChannel(Segment& segment, const Axis& axis, const std::vector<Rect>& obstacles) {
    for (const Rect& obstacle : obstacles) {
        if (axis.alongLow(obstacle) >= segment.high || axis.alongHigh(obstacle) <= segment.low)
            continue;
        if (axis.acrossHigh(obstacle) <= segment.position)
            segment.channelLow = std::max(segment.channelLow, axis.acrossHigh(obstacle));
        else if (axis.acrossLow(obstacle) >= segment.position)
            segment.channelHigh = std::min(segment.channelHigh, axis.acrossLow(obstacle));
        else
            segment.channelLow = segment.channelHigh = segment.position; // a route that had to cross it
    }
}

std::vector<Segment> segmentsOf(const std::vector<Route>& routes, const Axis& axis,
                                const std::vector<Rect>& obstacles) {
    std::vector<Segment> segments;
    for (std::size_t r = 0; r < routes.size(); ++r) {
        const Route& route = routes[r];
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const Point& a = route[k];
            const Point& b = route[k + 1];
            if (axis.across(a) != axis.across(b))
                continue;
            const double position = axis.across(a);
            const int armA = k > 0 ? sideOf(axis.across(route[k - 1]), position) : 0;
            const int armB = k + 2 < route.size() ? sideOf(axis.across(route[k + 2]), position) : 0;
            const bool aIsLow = axis.along(a) < axis.along(b);
            Segment segment{r,
                            k,
                            position,
                            std::min(axis.along(a), axis.along(b)),
                            std::max(axis.along(a), axis.along(b)),
                            position,
                            position,
                            aIsLow ? armA : armB,
                            aIsLow ? armB : armA};
            const bool movable = k > 0 && k + 2 < route.size();
            if (movable) {
                segment.channelLow = -kUnbounded;
                segment.channelHigh = kUnbounded;
                fitChannel(segment, axis, obstacles);
                keepNeighbour(segment, axis.across(route[k - 1]), k == 1);
                keepNeighbour(segment, axis.across(route[k + 2]), k + 3 == route.size());
            }
            segments.push_back(segment);
        }
    }
    return segments;
}

bool overlap(const Segment& a, const Segment& b) {
    return std::min(a.high, b.high) > std::max(a.low, b.low);
}

// The crossings of the two segments' turns when `first` lies on the low side of `second`.
int crossingsWhenBefore(const Segment& first, const Segment& second) {
    const auto inside = [](double along, const Segment& s) { return along > s.low && along < s.high; };
    int count = 0;
    count +=
        (second.lowArm < 0 && inside(second.low, first)) + (second.highArm < 0 && inside(second.high, first));
    count +=
        (first.lowArm > 0 && inside(first.low, second)) + (first.highArm > 0 && inside(first.high, second));
    return count;
}

// Positions in the order given, each in its channel and at least `gap` after
// the one before, close to where the segments are; nothing when they do not fit.
std::optional<std::vector<double>> spread(const std::vector<const Segment*>& order, double gap) {
    // Pool adjacent violators on position - i * gap, which makes the gaps hold.
    struct Pool {
        double sum;
        double count;
    };
    std::vector<Pool> pools;
    for (std::size_t i = 0; i < order.size(); ++i) {
        pools.push_back({order[i]->position - double(i) * gap, 1.0});
        while (pools.size() >= 2 && pools[pools.size() - 2].sum / pools[pools.size() - 2].count >
                                        pools.back().sum / pools.back().count) {
            pools[pools.size() - 2].sum += pools.back().sum;
            pools[pools.size() - 2].count += pools.back().count;
            pools.pop_back();
        }
    }
    std::vector<double> positions;
    for (const Pool& pool : pools) {
        for (int i = 0; i < int(pool.count); ++i)
            positions.push_back(pool.sum / pool.count + double(positions.size()) * gap);
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions[i] = std::max(positions[i], order[i]->channelLow);
        if (i > 0)
            positions[i] = std::max(positions[i], positions[i - 1] + gap);
    }
    for (std::size_t i = positions.size(); i-- > 0;) {
        positions[i] = std::min(positions[i], order[i]->channelHigh);
        if (i + 1 < positions.size())
            positions[i] = std::min(positions[i], positions[i + 1] - gap);
    }
    constexpr double kSlack = 1e-9;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] < order[i]->channelLow - kSlack ||
            (i > 0 && positions[i] - positions[i - 1] < gap - kSlack))
            return std::nullopt;
    }
    return positions;
}

// The widest gap up to the spacing at which the cluster fits; a gap of 0,
// where every segment stays, always does.
std::vector<double> placeCluster(const std::vector<const Segment*>& order, double spacing) {
    if (auto positions = spread(order, spacing))
        return *positions;
    double fits = 0.0;
    double fails = spacing;
    for (int i = 0; i < 16; ++i) {
        const double gap = (fits + fails) / 2;
        (spread(order, gap) ? fits : fails) = gap;
    }
    return *spread(order, fits);
}

// Orders a cluster by position; segments on one line by the fewest crossings
// of their turns, else by route, an insertion order that a fixed rule decides.
std::vector<const Segment*> orderCluster(std::vector<const Segment*> members) {
    std::sort(members.begin(), members.end(), [](const Segment* a, const Segment* b) {
        return std::tie(a->position, a->route, a->index) < std::tie(b->position, b->route, b->index);
    });
    for (std::size_t i = 1; i < members.size(); ++i) {
        for (std::size_t j = i; j > 0 && members[j - 1]->position == members[j]->position; --j) {
            if (crossingsWhenBefore(*members[j], *members[j - 1]) >=
                crossingsWhenBefore(*members[j - 1], *members[j]))
                break;
            std::swap(members[j - 1], members[j]);
        }
    }
    return members;
}

std::size_t findRoot(std::vector<std::size_t>& parent, std::size_t i) {
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

void nudgeAxis(std::vector<Route>& routes, const std::vector<Rect>& obstacles, double spacing,
               const Axis& axis) {
    std::vector<Segment> segments = segmentsOf(routes, axis, obstacles);
    std::sort(segments.begin(), segments.end(), [](const Segment& a, const Segment& b) {
        return std::tie(a.position, a.route, a.index) < std::tie(b.position, b.route, b.index);
    });
    // Segments of different routes that overlap closer than the spacing
    // belong to one cluster.
    std::vector<std::size_t> parent(segments.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (std::size_t j = i + 1;
             j < segments.size() && segments[j].position - segments[i].position < spacing; ++j) {
            if (segments[i].route != segments[j].route && overlap(segments[i], segments[j]))
                parent[findRoot(parent, j)] = findRoot(parent, i);
        }
    }
    std::vector<std::vector<const Segment*>> clusters(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i)
        clusters[findRoot(parent, i)].push_back(&segments[i]);
    for (const auto& members : clusters) {
        if (members.size() < 2)
            continue;
        const auto order = orderCluster(members);
        const auto positions = placeCluster(order, spacing);
        for (std::size_t i = 0; i < order.size(); ++i) {
            Route& route = routes[order[i]->route];
            axis.setAcross(route[order[i]->index], positions[i]);
            axis.setAcross(route[order[i]->index + 1], positions[i]);
        }
    }
}

} // namespace

std::vector<Route> nudged(std::vector<Route> routes, const std::vector<Rect>& obstacles, double spacing) {
    // Moving one axis's segments stretches the other's, so both go twice.
    for (int round = 0; round < 2; ++round) {
        for (const bool vertical : {true, false}) {
            nudgeAxis(routes, obstacles, spacing, Axis{vertical});
            for (Route& route : routes)
                route = simplified(route);
        }
    }
    return routes;
}

} // namespace tolvane::routing
