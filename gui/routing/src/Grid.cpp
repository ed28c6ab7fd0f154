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
    const auto width = static_cast<std::ptrdiff_t>(xs_.size());
    offsets_ = {1, width, -1, -width};
    links_.assign(nodeCount(), 0);
    for (std::size_t row = 0; row < rows(); ++row) {
        for (std::size_t column = 0; column < columns(); ++column) {
            const bool exists[kHeadings] = {column + 1 < columns(), row + 1 < rows(), column > 0, row > 0};
            std::uint8_t links = 0;
            for (int h = 0; h < kHeadings; ++h)
                links |= static_cast<std::uint8_t>(exists[h] ? (1U << h) | (1U << (h + kHeadings)) : 0U);
            links_[node(column, row)] = links;
        }
    }
    uses_.assign(nodeCount() * kHeadings, 0);
    for (const Rect& obstacle : obstacles)
        block(obstacle);
}

void Grid::blockEdge(std::size_t node, Heading heading) {
    const auto far = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(node) + offset(heading));
    links_[node] &= static_cast<std::uint8_t>(~(1U << static_cast<int>(heading)));
    links_[far] &= static_cast<std::uint8_t>(~(1U << static_cast<int>(opposite(heading))));
}

// Blocks every grid edge that runs through the obstacle's open interior.
void Grid::block(const Rect& obstacle) {
    if (xs_.empty() || ys_.empty())
        return;
    const auto [rowFirst, rowLast] = strictlyInside(ys_, obstacle.top, obstacle.bottom);
    const auto [edgeFirst, edgeLast] = edgesOverlapping(xs_, obstacle.left, obstacle.right);
    for (std::size_t row = rowFirst; row < rowLast; ++row) {
        for (std::size_t column = edgeFirst; column < edgeLast; ++column)
            blockEdge(node(column, row), Heading::East);
    }
    const auto [columnFirst, columnLast] = strictlyInside(xs_, obstacle.left, obstacle.right);
    const auto [southFirst, southLast] = edgesOverlapping(ys_, obstacle.top, obstacle.bottom);
    for (std::size_t column = columnFirst; column < columnLast; ++column) {
        for (std::size_t row = southFirst; row < southLast; ++row)
            blockEdge(node(column, row), Heading::South);
    }
}

std::optional<std::size_t> Grid::nodeAt(Point point) const {
    const auto column = indexOf(xs_, point.x);
    const auto row = indexOf(ys_, point.y);
    if (!column || !row)
        return std::nullopt;
    return node(*column, *row);
}

void Grid::addUses(const Route& route) {
    const auto count = [this](std::size_t node, Heading heading) {
        auto& uses = uses_[node * kHeadings + static_cast<std::size_t>(heading)];
        uses = static_cast<std::uint16_t>(std::min(uses + 1, 0xFFFF));
    };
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
        const Heading forward = horizontal ? Heading::East : Heading::South;
        for (auto at = low; at != high && at + 1 != high; ++at) {
            const auto position = static_cast<std::size_t>(at - along.begin());
            const std::size_t start = horizontal ? node(position, *line) : node(*line, position);
            count(start, forward);
            count(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(start) + offset(forward)), opposite(forward));
        }
    }
}

} // namespace tolvane::routing
