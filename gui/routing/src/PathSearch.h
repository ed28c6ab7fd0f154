#pragma once

#include "Grid.h"
#include "tolvane/routing/Router.h"

#include <array>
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

// The states A* has reached and not yet expanded, best first: the lowest
// estimate, then the fewest crossings, then the deepest path, then the lowest
// state. Most of the work is on plateaus of equal estimates: the entries of
// the current estimate are ordered in a heap of their own, later ones wait in
// a heap ordered by the estimate alone. On a plateau the search mostly goes on
// with a state it has just reached, so the few best entries wait outside the
// heaps, where taking them back costs no sifting.
class OpenList {
public:
    struct Entry {
        double estimatedTotal;
        double amount;
        int crossings;
        std::uint32_t state;
    };

    bool empty() const { return frontCount_ == 0 && plateau_.empty() && later_.empty(); }
    void clear();
    void push(const Entry& entry);
    Entry pop();

private:
    // The entries of estimates up to the plateau's.
    std::vector<Entry> plateau_;
    double plateauEstimate_ = 0.0;
    // While there is a plateau, every entry here has a higher estimate.
    std::vector<Entry> later_;
    // The best entries, the best last; none is after an entry of the plateau heap.
    std::array<Entry, 4> front_{};
    std::size_t frontCount_ = 0;
};

// Per search state, valid while stamp holds the number of the search that set
// it, so that a search needs no clearing.
struct SearchRecord {
    PathCost cost;
    std::uint32_t parent;
    std::uint32_t stamp;
};

// What searches keep from one to the next, so that a transaction allocates nothing anew.
struct SearchMemory {
    std::vector<SearchRecord> records;
    OpenList open;
    std::uint32_t search = 0;
    // Per stretch of the graph, the fewest bends from it to the goal, where
    // counted; at least bendsBeyond elsewhere, which is none when the
    // stretches counted are all from which the goal can be reached.
    std::vector<std::uint32_t> bends;
    std::uint32_t bendsBeyond = 0;
    std::vector<std::uint32_t> stretches;
};

// A* over the grid; a search state is a node and the heading the route
// arrived with, so that bends can be charged.
class PathSearch {
public:
    PathSearch(const Grid& grid, const Settings& settings, SearchMemory& memory);

    // The cheapest path's points from start to goal, or nothing when there is no way.
    Route find(const SearchEnds& ends);

private:
    void countBends(const SearchEnds& ends);
    double estimate(std::size_t node, Heading heading, const SearchEnds& ends) const;
    PathCost step(std::size_t node, Heading arrived, Heading leaving, std::size_t next,
                  const SearchEnds& ends) const;
    bool visited(std::uint32_t state) const { return memory_.records[state].stamp == memory_.search; }
    void reach(std::uint32_t state, PathCost cost, std::uint32_t parent, const SearchEnds& ends);

    const Grid& grid_;
    const Settings& settings_;
    SearchMemory& memory_;
};

} // namespace tolvane::routing
