#include "PathSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane::routing {

namespace {

constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kUnreachable = std::numeric_limits<std::uint32_t>::max();

std::uint32_t stateOf(std::size_t node, Heading heading) {
    return static_cast<std::uint32_t>(node * kHeadings + static_cast<std::size_t>(heading));
}

std::size_t nodeOfState(std::uint32_t state) {
    return state / kHeadings;
}
Heading headingOfState(std::uint32_t state) {
    return static_cast<Heading>(state % kHeadings);
}

// The fewest bends that take a route at a point, moving in the heading, to a
// goal (dx, dy) away that it must leave moving east, were there no obstacles.
// A bend at the goal itself counts, and is possible only when turnAtGoal.
int fewestBends(Heading heading, double dx, double dy, bool turnAtGoal) {
    const bool eastward = dx > 0 || (dx == 0 && turnAtGoal);
    switch (heading) {
    case Heading::East:
        if (dy == 0)
            return dx >= 0 ? 0 : 4;
        return eastward ? 2 : 4;
    case Heading::West:
        return dy != 0 ? 2 : 4;
    case Heading::South:
    case Heading::North: {
        const double ahead = heading == Heading::South ? dy : -dy;
        return ahead >= 0 && eastward ? 1 : 3;
    }
    }
    return 4;
}

// Whether a segment in the heading runs away from the target.
bool runsAway(Heading heading, const SearchEnds& ends) {
    switch (heading) {
    case Heading::East:
        return ends.target.x < ends.source.x;
    case Heading::West:
        return ends.target.x > ends.source.x;
    case Heading::South:
        return ends.target.y < ends.source.y;
    case Heading::North:
        return ends.target.y > ends.source.y;
    }
    return false;
}

// The priority queue's order: the lowest estimate first, then the fewest
// crossings, then the deepest path, then the lowest state: a fixed rule, so
// equal routes are chosen alike in every run.
struct LaterEntry {
    bool operator()(const OpenList::Entry& a, const OpenList::Entry& b) const {
        if (a.estimatedTotal != b.estimatedTotal)
            return a.estimatedTotal > b.estimatedTotal;
        if (a.crossings != b.crossings)
            return a.crossings > b.crossings;
        if (a.amount != b.amount)
            return a.amount < b.amount;
        return a.state > b.state;
    }
};

Heading turnedRight(Heading heading) {
    return static_cast<Heading>((static_cast<int>(heading) + 1) % kHeadings);
}

} // namespace

void OpenList::clear() {
    plateau_.clear();
    later_.clear();
    frontCount_ = 0;
}

namespace {

struct HigherEstimate {
    bool operator()(const OpenList::Entry& a, const OpenList::Entry& b) const {
        return a.estimatedTotal > b.estimatedTotal;
    }
};

} // namespace

void OpenList::push(const Entry& entry) {
    const bool plateauEmpty = frontCount_ == 0 && plateau_.empty();
    if (plateauEmpty && (later_.empty() || entry.estimatedTotal < later_.front().estimatedTotal)) {
        plateauEstimate_ = entry.estimatedTotal;
    } else if (plateauEmpty || entry.estimatedTotal > plateauEstimate_) {
        later_.push_back(entry);
        std::push_heap(later_.begin(), later_.end(), HigherEstimate{});
        return;
    }
    const LaterEntry later;
    const bool full = frontCount_ == front_.size();
    if ((!plateau_.empty() && later(entry, plateau_.front())) || (full && later(entry, front_[0]))) {
        plateau_.push_back(entry);
        std::push_heap(plateau_.begin(), plateau_.end(), later);
        return;
    }
    if (full) {
        plateau_.push_back(front_[0]);
        std::push_heap(plateau_.begin(), plateau_.end(), later);
        std::move(front_.begin() + 1, front_.end(), front_.begin());
        --frontCount_;
    }
    std::size_t at = frontCount_++;
    for (; at > 0 && !later(front_[at - 1], entry); --at)
        front_[at] = front_[at - 1];
    front_[at] = entry;
}

OpenList::Entry OpenList::pop() {
    if (frontCount_ > 0)
        return front_[--frontCount_];
    if (plateau_.empty()) {
        // The next plateau: every entry of the lowest estimate left.
        plateauEstimate_ = later_.front().estimatedTotal;
        while (!later_.empty() && later_.front().estimatedTotal == plateauEstimate_) {
            std::pop_heap(later_.begin(), later_.end(), HigherEstimate{});
            plateau_.push_back(later_.back());
            later_.pop_back();
        }
        std::make_heap(plateau_.begin(), plateau_.end(), LaterEntry{});
    }
    std::pop_heap(plateau_.begin(), plateau_.end(), LaterEntry{});
    const Entry entry = plateau_.back();
    plateau_.pop_back();
    return entry;
}

PathSearch::PathSearch(const Grid& grid, const Settings& settings, SearchMemory& memory)
    : grid_(grid), settings_(settings), memory_(memory) {
    if (memory_.records.size() < grid.nodeCount() * kHeadings)
        memory_.records.resize(grid.nodeCount() * kHeadings, SearchRecord{{}, 0, 0});
}

// The fewest bends from anywhere on each stretch to the goal, arriving there
// moving east: a walk back from the goal over the stretches that cross, one
// bend per crossing. Obstacles on the way often ask for more bends than the
// distance alone shows. The walk stops once it has counted the start's
// stretch: the stretches it has not reached need more bends than those it has.
void PathSearch::countBends(const SearchEnds& ends) {
    std::vector<std::uint32_t>& bends = memory_.bends;
    std::vector<std::uint32_t>& found = memory_.stretches;
    bends.assign(grid_.stretchCount(), kUnreachable);
    found.clear();
    const auto reach = [&](std::uint32_t stretch, std::uint32_t count) {
        if (bends[stretch] != kUnreachable)
            return;
        bends[stretch] = count;
        found.push_back(stretch);
    };
    reach(grid_.stretchOf(ends.goal, Heading::East), 0);
    if (ends.mayTurnAtGoal)
        reach(grid_.stretchOf(ends.goal, Heading::South), 1);
    const std::uint32_t start = grid_.stretchOf(ends.start, Heading::East);
    memory_.bendsBeyond = kUnreachable;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (bends[start] != kUnreachable && bends[found[i]] >= bends[start]) {
            memory_.bendsBeyond = bends[start] + 1;
            break;
        }
        for (const std::uint32_t crossing : grid_.crossingStretches(found[i]))
            reach(crossing, bends[found[i]] + 1);
    }
}

double PathSearch::estimate(std::size_t node, Heading heading, const SearchEnds& ends) const {
    std::uint32_t bends = memory_.bends[grid_.stretchOf(node, heading)];
    if (bends == kUnreachable)
        bends = memory_.bendsBeyond;
    if (bends == kUnreachable)
        return std::numeric_limits<double>::infinity();
    const Point at = grid_.point(node);
    const Point goal = grid_.point(ends.goal);
    const double dx = goal.x - at.x;
    const double dy = goal.y - at.y;
    return std::abs(dx) + std::abs(dy) +
           settings_.bendPenalty *
               std::max(fewestBends(heading, dx, dy, ends.mayTurnAtGoal), static_cast<int>(bends));
}

// The cost of moving from the node, reached moving `arrived`, to its
// neighbour `next` in the heading `leaving`.
PathCost PathSearch::step(std::size_t node, Heading arrived, Heading leaving, std::size_t next,
                          const SearchEnds& ends) const {
    const Point from = grid_.point(node);
    const Point to = grid_.point(next);
    PathCost cost{std::abs(to.x - from.x) + std::abs(to.y - from.y)};
    const bool bends = leaving != arrived;
    if (bends) {
        cost.amount += settings_.bendPenalty;
        if (runsAway(leaving, ends))
            cost.amount += settings_.reverseDirectionPenalty;
    }
    // A shared run is charged once, where it begins.
    const bool sharedBefore = !bends && grid_.uses(node, opposite(arrived)) > 0;
    if (grid_.uses(node, leaving) > 0 && !sharedBefore)
        cost.amount += settings_.sharedPathPenalty;
    // Going straight through a node that another route runs straight across.
    const Heading across = turnedRight(leaving);
    if (!bends && grid_.uses(node, across) > 0 && grid_.uses(node, opposite(across)) > 0)
        cost.crossings = 1;
    return cost;
}

void PathSearch::reach(std::uint32_t state, PathCost cost, std::uint32_t parent, const SearchEnds& ends) {
    SearchRecord& record = memory_.records[state];
    if (record.stamp == memory_.search && record.cost <= cost)
        return;
    const double rest = estimate(nodeOfState(state), headingOfState(state), ends);
    if (std::isinf(rest))
        return; // no way from there to the goal
    record = {cost, parent, memory_.search};
    memory_.open.push({cost.amount + rest, cost.amount, cost.crossings, state});
}

Route PathSearch::find(const SearchEnds& ends) {
    if (++memory_.search == 0) {
        for (SearchRecord& record : memory_.records)
            record.stamp = 0;
        memory_.search = 1;
    }
    memory_.open.clear();
    countBends(ends);
    reach(stateOf(ends.start, Heading::East), PathCost{}, kNoParent, ends);
    const std::uint32_t goalState = stateOf(ends.goal, Heading::East);
    while (!memory_.open.empty()) {
        const OpenList::Entry entry = memory_.open.pop();
        const PathCost cost{entry.amount, entry.crossings};
        if (cost != memory_.records[entry.state].cost)
            continue; // a better way to the state was found since
        if (entry.state == goalState)
            break;
        const std::size_t node = nodeOfState(entry.state);
        const Heading arrived = headingOfState(entry.state);
        if (node == ends.goal && ends.mayTurnAtGoal && arrived != Heading::West) {
            const double turn = settings_.bendPenalty +
                                (runsAway(Heading::East, ends) ? settings_.reverseDirectionPenalty : 0.0);
            reach(goalState, {cost.amount + turn, cost.crossings}, entry.state, ends);
        }
        for (int h = 0; h < kHeadings; ++h) {
            const auto leaving = static_cast<Heading>(h);
            if (leaving == opposite(arrived) ||
                (leaving != arrived && node == ends.start && !ends.mayTurnAtStart))
                continue;
            const std::uint32_t next = grid_.neighbour(node, leaving);
            if (next == Grid::kNone)
                continue;
            const PathCost move = step(node, arrived, leaving, next, ends);
            reach(stateOf(next, leaving),
                  {cost.amount + move.amount, cost.crossings + move.crossings}, entry.state, ends);
        }
    }
    if (!visited(goalState))
        return {};
    Route path;
    for (std::uint32_t state = goalState; state != kNoParent; state = memory_.records[state].parent)
        path.push_back(grid_.point(nodeOfState(state)));
    return {path.rbegin(), path.rend()};
}

} // namespace tolvane::routing
