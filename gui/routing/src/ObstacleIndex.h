#pragma once

#include "tolvane/routing/Geometry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tolvane::routing {

// The obstacles of one transaction filed by the cells of a square grid they
// overlap, so that the obstacles at a point are looked for among the few
// filed in its cell, not among all of them: a subprogram of ten thousand
// blocks made every route's ends test every block.
class ObstacleIndex {
public:
    // Keeps a reference to the obstacles.
    explicit ObstacleIndex(const std::vector<Rect>& obstacles);

    // Calls visit(obstacle) for every obstacle that may hold the point: each
    // one that holds it, and some that do not.
    template <class Visit> void forEachNear(Point point, Visit visit) const {
        for (const std::uint32_t index : m_unfiled)
            visit(m_obstacles[index]);
        std::int64_t column = 0;
        std::int64_t row = 0;
        if (!cellOf(point.x, column) || !cellOf(point.y, row))
            return;
        const auto found = m_cells.find(key(column, row));
        if (found == m_cells.end())
            return;
        for (const std::uint32_t index : found->second)
            visit(m_obstacles[index]);
    }

private:
    // False for a coordinate beyond the cells the index can number.
    bool cellOf(double coordinate, std::int64_t& cell) const;
    static std::uint64_t key(std::int64_t column, std::int64_t row) {
        return (static_cast<std::uint64_t>(column) << 32) ^ static_cast<std::uint32_t>(row);
    }

    const std::vector<Rect>& m_obstacles;
    double m_cellSize = 1.0;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_cells;
    // Obstacles too large to file, or beyond the numbered cells: visited for every point.
    std::vector<std::uint32_t> m_unfiled;
};

} // namespace tolvane::routing
