#pragma once

#include "tolvane/routing/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace tolvane::routing {

// The four ways a route can move; y grows downwards, so South is +y.
enum class Heading : std::uint8_t { East, South, West, North };

inline constexpr int kHeadings = 4;

inline Heading opposite(Heading heading) {
    return static_cast<Heading>((static_cast<int>(heading) + 2) % kHeadings);
}

// The orthogonal visibility graph of one transaction. Its lines are the
// buffered obstacles' edges, the lines through the connectors' ends (where a
// route leaves its source's blocks and enters its target's) and a frame
// around everything. A line counts only along the stretches that one of its
// makers sees, the free stretches between obstacles holding an obstacle's
// edge or a connector's end; a node is where two such stretches cross, and
// an edge joins two nodes next to each other on one. A line crossing open
// space far from what made it adds no nodes there: a route cheapest in length
// and bends never needs it, since each of its segments can slide, without
// costing more, until it meets an obstacle's edge or an end's line. The runs
// of nodes joined along one line are the graph's stretches.
// The graph also counts how many routes use each edge.
class Grid {
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    // The graph among the obstacles; ends are the points where connectors
    // leave and enter their blocks, frame the margin of the frame.
    static Grid amongObstacles(const std::vector<Rect>& obstacles, const std::vector<Point>& ends, double frame);
    // The same lines, each crossing all others: for routes that no way
    // among the obstacles can take.
    static Grid throughObstacles(const std::vector<Rect>& obstacles, const std::vector<Point>& ends,
                                 double frame);

    std::size_t nodeCount() const { return points_.size(); }
    Point point(std::size_t node) const { return points_[node]; }
    std::optional<std::size_t> nodeAt(Point point) const;

    // The neighbour in the heading, or kNone.
    std::uint32_t neighbour(std::size_t node, Heading heading) const {
        return neighbours_[node * kHeadings + static_cast<std::size_t>(heading)];
    }
    std::size_t stretchCount() const { return stretchCount_; }
    // The stretch the node lies on along the heading's line.
    std::uint32_t stretchOf(std::size_t node, Heading heading) const {
        return stretchOf_[node * 2 + (heading == Heading::East || heading == Heading::West ? 0 : 1)];
    }
    // The stretches that cross the stretch, each at one of its nodes.
    std::span<const std::uint32_t> crossingStretches(std::size_t stretch) const {
        return {crossingStretches_.data() + crossingsFrom_[stretch],
                crossingStretches_.data() + crossingsFrom_[stretch + 1]};
    }

    // How many other routes run along the edge from the node in the heading.
    int uses(std::size_t node, Heading heading) const {
        return uses_[node * kHeadings + static_cast<std::size_t>(heading)];
    }
    // Counts the edges a route runs along as used once more.
    void addUses(const Route& route);

private:
    Grid(const std::vector<Rect>& obstacles, const std::vector<Point>& ends, double frame, bool blocking);

    std::vector<double> xs_;
    std::vector<double> ys_;
    // The node at each crossing of an x and a y line, or kNone.
    std::vector<std::uint32_t> crossings_;
    std::vector<Point> points_;
    // Per node and heading; an edge is counted at both its ends.
    std::vector<std::uint32_t> neighbours_;
    std::vector<std::uint16_t> uses_;
    // Per node, its horizontal and its vertical stretch.
    std::vector<std::uint32_t> stretchOf_;
    std::uint32_t stretchCount_ = 0;
    // Per stretch, where its crossing stretches begin in crossingStretches_.
    std::vector<std::uint32_t> crossingsFrom_;
    std::vector<std::uint32_t> crossingStretches_;
};

} // namespace tolvane::routing
