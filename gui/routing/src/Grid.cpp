#include "Grid.h"

#include <algorithm>

namespace tolvane::routing {

namespace {

void sortUnique(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

std::optional<std::size_t> indexOf(const std::vector<double>& values, double value) {
    const auto found = std::lower_bound(values.begin(), values.end(), value);
    if (found == values.end() || *found != value)
        return std::nullopt;
    return static_cast<std::size_t>(found - values.begin());
}

// The indexes of the values strictly between low and high.
std::pair<std::size_t, std::size_t> strictlyInside(const std::vector<double>& values, double low,
                                                   double high) {
    const auto first = std::upper_bound(values.begin(), values.end(), low);
    const auto last = std::lower_bound(first, values.end(), high);
    return {static_cast<std::size_t>(first - values.begin()),
            static_cast<std::size_t>(last - values.begin())};
}

// The indexes i of the grid edges from values[i] to values[i + 1] that overlap
// the open interval (low, high).
std::pair<std::size_t, std::size_t> edgesOverlapping(const std::vector<double>& values, double low,
                                                     double high) {
    auto first =
        static_cast<std::size_t>(std::upper_bound(values.begin(), values.end(), low) - values.begin());
    const auto last =
        static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), high) - values.begin());
    first = first == 0 ? 0 : first - 1;
    return {first, std::min(last, values.size() - 1)};
}

} // namespace

Grid::Grid(std::vector<double> xs, std::vector<double> ys, const std::vector<Rect>& obstacles)
    : xs_(std::move(xs)), ys_(std::move(ys)) {
    sortUnique(xs_);
    sortUnique(ys_);
    eastBlocked_.assign(nodeCount(), 0);
    southBlocked_.assign(nodeCount(), 0);
    eastUses_.assign(nodeCount(), 0);
    southUses_.assign(nodeCount(), 0);
    for (const Rect& obstacle : obstacles)
        block(obstacle);
}

// Blocks every grid edge that runs through the obstacle's open interior.
void Grid::block(const Rect& obstacle) {
    if (xs_.empty() || ys_.empty())
        return;
    const auto [rowFirst, rowLast] = strictlyInside(ys_, obstacle.top, obstacle.bottom);
    const auto [edgeFirst, edgeLast] = edgesOverlapping(xs_, obstacle.left, obstacle.right);
    for (std::size_t row = rowFirst; row < rowLast; ++row) {
        for (std::size_t column = edgeFirst; column < edgeLast; ++column)
            eastBlocked_[node(column, row)] = 1;
    }
    const auto [columnFirst, columnLast] = strictlyInside(xs_, obstacle.left, obstacle.right);
    const auto [southFirst, southLast] = edgesOverlapping(ys_, obstacle.top, obstacle.bottom);
    for (std::size_t column = columnFirst; column < columnLast; ++column) {
        for (std::size_t row = southFirst; row < southLast; ++row)
            southBlocked_[node(column, row)] = 1;
    }
}

std::optional<std::size_t> Grid::nodeAt(Point point) const {
    const auto column = indexOf(xs_, point.x);
    const auto row = indexOf(ys_, point.y);
    if (!column || !row)
        return std::nullopt;
    return node(*column, *row);
}

std::optional<Grid::EdgeRef> Grid::edge(std::size_t node, Heading heading) const {
    const std::size_t column = node % xs_.size();
    const std::size_t row = node / xs_.size();
    switch (heading) {
    case Heading::East:
        return column + 1 < xs_.size() ? std::optional<EdgeRef>({node, true}) : std::nullopt;
    case Heading::West:
        return column > 0 ? std::optional<EdgeRef>({node - 1, true}) : std::nullopt;
    case Heading::South:
        return row + 1 < ys_.size() ? std::optional<EdgeRef>({node, false}) : std::nullopt;
    case Heading::North:
        return row > 0 ? std::optional<EdgeRef>({node - xs_.size(), false}) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::size_t> Grid::neighbour(std::size_t node, Heading heading, bool ignoreObstacles) const {
    const auto ref = edge(node, heading);
    if (!ref)
        return std::nullopt;
    if (!ignoreObstacles && (ref->east ? eastBlocked_ : southBlocked_)[ref->node])
        return std::nullopt;
    const std::size_t far = ref->east ? ref->node + 1 : ref->node + xs_.size();
    return ref->node == node ? far : ref->node;
}

int Grid::uses(std::size_t node, Heading heading) const {
    const auto ref = edge(node, heading);
    if (!ref)
        return 0;
    return (ref->east ? eastUses_ : southUses_)[ref->node];
}

void Grid::addUses(const Route& route) {
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const Point& a = route[i];
        const Point& b = route[i + 1];
        const bool horizontal = a.y == b.y;
        const auto line = horizontal ? indexOf(ys_, a.y) : indexOf(xs_, a.x);
        if (!line)
            continue;
        const std::vector<double>& along = horizontal ? xs_ : ys_;
        const auto low = std::lower_bound(along.begin(), along.end(),
                                          std::min(horizontal ? a.x : a.y, horizontal ? b.x : b.y));
        const auto high = std::upper_bound(along.begin(), along.end(),
                                           std::max(horizontal ? a.x : a.y, horizontal ? b.x : b.y));
        for (auto at = low; at != high && at + 1 != high; ++at) {
            const auto position = static_cast<std::size_t>(at - along.begin());
            const std::size_t start = horizontal ? node(position, *line) : node(*line, position);
            auto& uses = (horizontal ? eastUses_ : southUses_)[start];
            uses = static_cast<std::uint16_t>(std::min(uses + 1, 0xFFFF));
        }
    }
}

} // namespace tolvane::routing
