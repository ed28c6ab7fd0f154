#pragma once

#include "tolvane/routing/Geometry.h"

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
class Grid {
public:
    Grid(std::vector<double> xs, std::vector<double> ys, const std::vector<Rect>& obstacles);

    std::size_t columns() const { return xs_.size(); }
    std::size_t rows() const { return ys_.size(); }
    std::size_t nodeCount() const { return xs_.size() * ys_.size(); }
    std::size_t node(std::size_t column, std::size_t row) const { return row * xs_.size() + column; }
    Point point(std::size_t node) const { return {xs_[node % xs_.size()], ys_[node / xs_.size()]}; }
    std::optional<std::size_t> nodeAt(Point point) const;

    // The neighbour in the heading, when there is one and the edge to it is free.
    std::optional<std::size_t> neighbour(std::size_t node, Heading heading, bool ignoreObstacles) const;
    // How many other routes run along the edge from the node in the heading.
    int uses(std::size_t node, Heading heading) const;
    // Counts the grid edges a route runs along as used once more.
    void addUses(const Route& route);

private:
    // Index of the edge from the node in the heading, as the east or south
    // edge of one of its ends; nullopt at the border.
    struct EdgeRef {
        std::size_t node;
        bool east;
    };
    std::optional<EdgeRef> edge(std::size_t node, Heading heading) const;
    void block(const Rect& obstacle);

    std::vector<double> xs_;
    std::vector<double> ys_;
    std::vector<std::uint8_t> eastBlocked_;
    std::vector<std::uint8_t> southBlocked_;
    std::vector<std::uint16_t> eastUses_;
    std::vector<std::uint16_t> southUses_;
};

} // namespace tolvane::routing
