/*
 * Files each obstacle under every grid cell it overlaps, with the cell size taken from the
 * obstacles themselves. Filing and forEachNear both number cells through cellOf, so a point finds
 * what was filed around it. Obstacles that span too many cells or cannot be numbered go to a list
 * every lookup visits.
 */
#include "ObstacleIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane::routing {

namespace {

// An obstacle over more cells than this is visited for every point instead.
constexpr double mostCellsFiled = 4096;
constexpr double highestCell = std::numeric_limits<std::int32_t>::max();

} // namespace

ObstacleIndex::ObstacleIndex(const std::vector<Rect>& obstacles) : m_obstacles(obstacles) {
    // Cells about as large as an average obstacle: each is filed in a few.
    double extent = 0;
    for (const Rect& obstacle : obstacles)
        extent += (obstacle.right - obstacle.left) + (obstacle.bottom - obstacle.top);
    // Two obstacles of 100 by 60 give cells of 320 / 4 = 80. The minimum of 1 keeps zero-sized
    // obstacles from making cellOf divide by zero.
    if (!obstacles.empty())
        m_cellSize = std::max(1.0, extent / (2.0 * static_cast<double>(obstacles.size())));
    m_cells.reserve(obstacles.size() * 2);
    for (std::uint32_t index = 0; index < obstacles.size(); ++index) {
        const Rect& obstacle = obstacles[index];
        std::int64_t left = 0, top = 0, right = 0, bottom = 0;
        const bool numbered =
            cellOf(obstacle.left, left) && cellOf(obstacle.top, top) && cellOf(obstacle.right, right) &&
            cellOf(obstacle.bottom, bottom);
        // Multiplied as doubles: two spans near 2^32 would overflow 64 bits.
        if (!numbered || static_cast<double>(right - left + 1) * static_cast<double>(bottom - top + 1) >
                             mostCellsFiled) {
            m_unfiled.push_back(index);
            continue;
        }
        for (std::int64_t column = left; column <= right; ++column)
            for (std::int64_t row = top; row <= bottom; ++row)
                m_cells[key(column, row)].push_back(index);
    }
}

bool ObstacleIndex::cellOf(double coordinate, std::int64_t& cell) const {
    const double number = std::floor(coordinate / m_cellSize);
    // Negated so that NaN fails too.
    if (!(std::abs(number) <= highestCell))
        return false;
    cell = static_cast<std::int64_t>(number);
    return true;
}

} // namespace tolvane::routing
