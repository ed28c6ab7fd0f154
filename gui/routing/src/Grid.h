#pragma once

#include "tolvane/routing/Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane::routing {

// The four ways a route can move; y grows downwards, so South is +y.
enum class Heading : std::uint8_t { East, South, West, North };

inline constexpr int kHeadings = 4;

inline Heading opposite(Heading heading) {
    return static_cast<Heading>((static_cast<int>(heading) + 2) % kHeadings);
}

// The orthogonal visibility grid of one transaction: every x and y line worth
// routing on (the buffered obstacles' edges and the connectors' end lines),
// which grid edges cross an obstacle, and how many routes use each grid edge.
// The search asks these per node and heading millions of times, so each is
// one table lookup.
class Grid {
public:
    Grid(std::vector<double> xs, std::vector<double> ys, const std::vector<Rect>& obstacles);

    std::size_t columns() const { return xs_.size(); }
    std::size_t rows() const { return ys_.size(); }
    std::size_t nodeCount() const { return xs_.size() * ys_.size(); }
    std::size_t node(std::size_t column, std::size_t row) const { return row * xs_.size() + column; }
    double x(std::size_t column) const { return xs_[column]; }
    double y(std::size_t row) const { return ys_[row]; }
    Point point(std::size_t node) const { return {xs_[node % xs_.size()], ys_[node / xs_.size()]}; }
    std::optional<std::size_t> nodeAt(Point point) const;

    // Whether the node has a neighbour in the heading and the edge to it is
    // free (or obstacles are ignored); the neighbour is then node + offset(heading).
    bool opens(std::size_t node, Heading heading, bool ignoreObstacles) const {
        const int bit = static_cast<int>(heading) + (ignoreObstacles ? kHeadings : 0);
        return (links_[node] >> bit) & 1U;
    }
    std::ptrdiff_t offset(Heading heading) const { return offsets_[static_cast<std::size_t>(heading)]; }
    // How many other routes run along the edge from the node in the heading.
    int uses(std::size_t node, Heading heading) const {
        return uses_[node * kHeadings + static_cast<std::size_t>(heading)];
    }
    // Counts the grid edges a route runs along as used once more.
    void addUses(const Route& route);

private:
    void block(const Rect& obstacle);
    // Marks the edge from the node in the heading at both its ends.
    void blockEdge(std::size_t node, Heading heading);

    std::vector<double> xs_;
    std::vector<double> ys_;
    std::array<std::ptrdiff_t, kHeadings> offsets_{};
    // Per node: bit h when the edge in heading h is free, bit 4 + h when it exists.
    std::vector<std::uint8_t> links_;
    // Per node and heading, counted at both ends of an edge.
    std::vector<std::uint16_t> uses_;
};

} // namespace tolvane::routing
