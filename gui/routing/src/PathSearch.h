#pragma once

#include "Grid.h"
#include "tolvane/routing/Router.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvane::routing {

// Where one connector's search starts and ends: the grid nodes at which the
// route leaves the source's obstacles and enters the target's, both moving
// east. A route may bend at such a node only when the straight run between it
// and the end point has length.
struct SearchEnds {
    std::size_t start = 0;
    bool mayTurnAtStart = false;
    std::size_t goal = 0;
    bool mayTurnAtGoal = false;
    // The connector's end points, which decide what runs away from the target.
    Point source;
    Point target;
};

// What a path costs: first its length and penalties; between paths equal in
// those, fewer crossings of other routes are better.
struct PathCost {
    double amount = 0.0;
    int crossings = 0;

    friend auto operator<=>(const PathCost&, const PathCost&) = default;
};

// A* over the grid; a search state is a node and the heading the route
// arrived with, so that bends can be charged.
class PathSearch {
public:
    PathSearch(const Grid& grid, const Settings& settings);

    // The cheapest path's points from start to goal, or nothing when there is no way.
    Route find(const SearchEnds& ends);

private:
    struct OpenEntry {
        double estimatedTotal;
        PathCost cost;
        std::uint32_t state;
    };
    // Per state, valid while stamp holds the current search's number, so a
    // search needs no clearing.
    struct Record {
        PathCost cost;
        std::uint32_t parent;
        std::uint32_t stamp;
    };

    double estimate(std::size_t node, Heading heading, const SearchEnds& ends) const;
    PathCost step(std::size_t node, Heading arrived, Heading leaving, std::size_t next,
                  const SearchEnds& ends) const;
    bool visited(std::uint32_t state) const { return records_[state].stamp == search_; }
    void reach(std::uint32_t state, PathCost cost, std::uint32_t parent, const SearchEnds& ends);

    const Grid& grid_;
    const Settings& settings_;
    std::vector<Record> records_;
    std::vector<OpenEntry> open_;
    std::uint32_t search_ = 0;
};

} // namespace tolvane::routing
