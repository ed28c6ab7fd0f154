/*
 * Builds the graph on which orthogonal routes are searched. The edges of the obstacles, the ends
 * of the connectors and a surrounding frame give the horizontal and vertical lines, and a crossing
 * becomes a node where both lines can be seen from what made them. The constructor does all of
 * this in one pass of dependent steps: lines, their makers, visible stretches, nodes, links
 * between neighbours and finally an index of which stretches cross. Afterwards nodeAt finds the
 * node for a point, and addUses counts how many routes already run along each link. Coordinates
 * are compared exactly throughout, so a point has to carry the very value that made a line.
 */
#include "Grid.h"

#include "RouteShape.h"

#include <algorithm>

namespace tolvane::routing {

namespace {

void sortUnique(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    // Only exactly equal values merge; two edges that differ by a rounding error make two lines.
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

// The values must be sorted. A value between two lines gives nothing, not the nearest line.
std::optional<std::size_t> indexOf(const std::vector<double>& values, double value) {
    const auto found = std::lower_bound(values.begin(), values.end(), value);
    if (found == values.end() || *found != value)
        return std::nullopt;
    return static_cast<std::size_t>(found - values.begin());
}

// A closed stretch of one line, in the coordinate along it.
struct Span {
    double low;
    double high;
};

// The free stretches of the line between first and last: what the open
// interiors of the obstacles crossing it leave. Two obstacles that only touch
// leave the point between them free.
std::vector<Span> freeSpans(const std::vector<Rect>& obstacles, const Axis& axis, double at, double first,
                            double last) {
    std::vector<Span> blocked;
    for (const Rect& obstacle : obstacles) {
        // The comparison is strict, so a line along an obstacle's edge is not blocked and routes
        // may follow that edge. An obstacle without extent along the line blocks nothing.
        if (axis.acrossLow(obstacle) < at && at < axis.acrossHigh(obstacle) &&
            axis.alongLow(obstacle) < axis.alongHigh(obstacle))
            blocked.push_back({axis.alongLow(obstacle), axis.alongHigh(obstacle)});
    }
    std::sort(blocked.begin(), blocked.end(), [](const Span& a, const Span& b) { return a.low < b.low; });
    std::vector<Span> free;
    double start = first;
    // The inner loop moves the index past each obstacle it merges, so there is no increment here.
    for (std::size_t i = 0; i < blocked.size();) {
        Span merged = blocked[i];
        // Being strict keeps touching obstacles apart: between 0 and 20, obstacles 2 to 5 and 5 to
        // 8 leave 0 to 2, the single point 5, and 8 to 20. Taking the larger end handles an
        // obstacle that lies inside another.
        for (++i; i < blocked.size() && blocked[i].low < merged.high; ++i)
            merged.high = std::max(merged.high, blocked[i].high);
        free.push_back({start, merged.low});
        start = merged.high;
    }
    // Added even when nothing blocks, so the result holds at least one stretch.
    free.push_back({start, last});
    return free;
}

// Per line, which free stretch of it each crossing line meets, counting only
// the stretches that hold one of the line's makers; -1 where none does.
std::vector<int> seenStretches(const std::vector<Rect>& obstacles, const Axis& axis, double at,
                               const std::vector<double>& crossing, const std::vector<Span>& makers,
                               bool blocking) {
    // When obstacles do not block, the whole line is one stretch. The crossing lines must be
    // sorted and not empty, since their first and last give its extent.
    const std::vector<Span> free = blocking ? freeSpans(obstacles, axis, at, crossing.front(), crossing.back())
                                            : std::vector<Span>{{crossing.front(), crossing.back()}};
    std::vector<bool> seen(free.size(), false);
    for (const Span& maker : makers) {
        // The stretches are in order and do not overlap, so a binary search finds the first one
        // that reaches the maker.
        auto span = std::lower_bound(free.begin(), free.end(), maker.low,
                                     [](const Span& s, double value) { return s.high < value; });
        // One maker can touch several stretches: an edge from 0 to 10 marks both 0 to 3 and 6 to
        // 12.
        for (; span != free.end() && span->low <= maker.high; ++span)
            seen[static_cast<std::size_t>(span - free.begin())] = true;
    }
    std::vector<int> stretches(crossing.size(), -1);
    std::size_t span = 0;
    for (std::size_t i = 0; i < crossing.size(); ++i) {
        // Lines and stretches both ascend, so one forward pass serves all lines. A crossing inside
        // an obstacle falls between two stretches and keeps -1.
        while (span < free.size() && free[span].high < crossing[i])
            ++span;
        if (span < free.size() && free[span].low <= crossing[i] && seen[span])
            stretches[i] = static_cast<int>(span);
    }
    return stretches;
}

} // namespace

// Lines stop at the interior of the obstacles but may run along their edges.
Grid Grid::amongObstacles(const std::vector<Rect>& obstacles, const std::vector<Point>& ends, double frame) {
    return Grid(obstacles, ends, frame, true);
}

// Each line is then a single stretch that its own maker marks as seen, so each crossing becomes a
// node and any two nodes are connected.
Grid Grid::throughObstacles(const std::vector<Rect>& obstacles, const std::vector<Point>& ends, double frame) {
    return Grid(obstacles, ends, frame, false);
}

Grid::Grid(const std::vector<Rect>& obstacles, const std::vector<Point>& ends, double frame, bool blocking) {
    for (const Rect& obstacle : obstacles) {
        xs_.insert(xs_.end(), {obstacle.left, obstacle.right});
        ys_.insert(ys_.end(), {obstacle.top, obstacle.bottom});
    }
    for (const Point& end : ends) {
        xs_.push_back(end.x);
        ys_.push_back(end.y);
    }
    // Without obstacles and ends the grid stays empty; there would be no smallest or largest value
    // to read below.
    if (xs_.empty())
        return;
    // A frame around everything, so that every end can turn and reach every other.
    const auto [minX, maxX] = std::minmax_element(xs_.begin(), xs_.end());
    const auto [minY, maxY] = std::minmax_element(ys_.begin(), ys_.end());
    // Copies the extremes out before the frame is inserted, because inserting may invalidate the
    // iterators.
    const Rect framed{*minX - frame, *minY - frame, *maxX + frame, *maxY + frame};
    xs_.insert(xs_.end(), {framed.left, framed.right});
    ys_.insert(ys_.end(), {framed.top, framed.bottom});
    sortUnique(xs_);
    sortUnique(ys_);

    // What makes each line: the edges and ends on it, and the frame.
    std::vector<std::vector<Span>> rowMakers(ys_.size());
    std::vector<std::vector<Span>> columnMakers(xs_.size());
    // The lookup is dereferenced unchecked, which holds because each value asked for below was put
    // into the lists above.
    const auto row = [this](double y) { return *indexOf(ys_, y); };
    const auto column = [this](double x) { return *indexOf(xs_, x); };
    for (const Rect& obstacle : obstacles) {
        for (const double y : {obstacle.top, obstacle.bottom})
            rowMakers[row(y)].push_back({obstacle.left, obstacle.right});
        for (const double x : {obstacle.left, obstacle.right})
            columnMakers[column(x)].push_back({obstacle.top, obstacle.bottom});
    }
    for (const Point& end : ends) {
        // An end marks only the stretch it lies on. If it lies inside a blocking obstacle it marks
        // none.
        rowMakers[row(end.y)].push_back({end.x, end.x});
        columnMakers[column(end.x)].push_back({end.y, end.y});
    }
    for (const double y : {framed.top, framed.bottom})
        rowMakers[row(y)].push_back({framed.left, framed.right});
    for (const double x : {framed.left, framed.right})
        columnMakers[column(x)].push_back({framed.top, framed.bottom});

    const std::size_t columns = xs_.size();
    const std::size_t crossingCount = columns * ys_.size();
    std::vector<int> rowStretch(crossingCount);
    std::vector<int> columnStretch(crossingCount);
    for (std::size_t r = 0; r < ys_.size(); ++r) {
        const auto stretches = seenStretches(obstacles, Axis{false}, ys_[r], xs_, rowMakers[r], blocking);
        std::copy(stretches.begin(), stretches.end(), rowStretch.begin() + static_cast<std::ptrdiff_t>(r * columns));
    }
    for (std::size_t c = 0; c < columns; ++c) {
        const auto stretches = seenStretches(obstacles, Axis{true}, xs_[c], ys_, columnMakers[c], blocking);
        // The column results come one per row and are spread into the same row by row layout that
        // the row table uses.
        for (std::size_t r = 0; r < ys_.size(); ++r)
            columnStretch[r * columns + c] = stretches[r];
    }

    crossings_.assign(crossingCount, kNone);
    for (std::size_t crossing = 0; crossing < crossingCount; ++crossing) {
        // Both lines must be seen here; a crossing that only one of them reaches would add a node
        // without need.
        if (rowStretch[crossing] < 0 || columnStretch[crossing] < 0)
            continue;
        crossings_[crossing] = static_cast<std::uint32_t>(points_.size());
        // Undoes the row by row numbering: with 4 columns, crossing 6 is column 2 of row 1.
        points_.push_back({xs_[crossing % columns], ys_[crossing / columns]});
    }
    neighbours_.assign(points_.size() * kHeadings, kNone);
    uses_.assign(points_.size() * kHeadings, 0);
    // Joins the nodes next to each other on one stretch; forward is East or South.
    stretchOf_.assign(points_.size() * 2, kNone);
    // Joins the nodes next to each other on one stretch, which then makes one
    // stretch of the graph; forward is East or South.
    const auto join = [this](std::size_t count, auto crossingAt, const std::vector<int>& stretch, Heading forward) {
        // Each node belongs to two stretches, the horizontal one in its even slot and the vertical
        // one in its odd slot.
        const std::size_t side = forward == Heading::East ? 0 : 1;
        std::uint32_t last = kNone;
        int lastStretch = -1;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t crossing = crossingAt(k);
            const std::uint32_t node = crossings_[crossing];
            // Skipping leaves the last node in place, so two nodes on one stretch are joined
            // across the crossings between them that are no nodes.
            if (node == kNone)
                continue;
            if (last != kNone && stretch[crossing] == lastStretch) {
                neighbours_[last * kHeadings + static_cast<std::size_t>(forward)] = node;
                neighbours_[node * kHeadings + static_cast<std::size_t>(opposite(forward))] = last;
                stretchOf_[node * 2 + side] = stretchOf_[last * 2 + side];
            } else {
                // The first node of a stretch opens a new number; a node without neighbours is a
                // stretch of its own.
                stretchOf_[node * 2 + side] = stretchCount_++;
            }
            last = node;
            lastStretch = stretch[crossing];
        }
    };
    for (std::size_t r = 0; r < ys_.size(); ++r)
        join(columns, [&](std::size_t c) { return r * columns + c; }, rowStretch, Heading::East);
    for (std::size_t c = 0; c < columns; ++c)
        join(ys_.size(), [&](std::size_t r) { return r * columns + c; }, columnStretch, Heading::South);

    // The stretches crossing each stretch, one per node on it, stretch after stretch.
    crossingsFrom_.assign(stretchCount_ + 1, 0);
    // Counts are stored one place further on, so that the running sum turns them into start
    // positions: stretches with 2, 1 and 3 nodes give 0, 2, 3, 6. The entries of a stretch end
    // where those of the next begin.
    for (std::size_t node = 0; node < points_.size(); ++node) {
        ++crossingsFrom_[stretchOf_[node * 2] + 1];
        ++crossingsFrom_[stretchOf_[node * 2 + 1] + 1];
    }
    for (std::size_t stretch = 0; stretch < stretchCount_; ++stretch)
        crossingsFrom_[stretch + 1] += crossingsFrom_[stretch];
    crossingStretches_.resize(points_.size() * 2);
    // Separate write positions, since the start positions themselves must stay unchanged for later
    // lookups.
    std::vector<std::uint32_t> filled(crossingsFrom_.begin(), crossingsFrom_.end() - 1);
    for (std::size_t node = 0; node < points_.size(); ++node) {
        crossingStretches_[filled[stretchOf_[node * 2]]++] = stretchOf_[node * 2 + 1];
        crossingStretches_[filled[stretchOf_[node * 2 + 1]]++] = stretchOf_[node * 2];
    }
}

// Gives nothing when no line passes through the point, and also when the lines cross there but the
// crossing was not kept as a node.
std::optional<std::size_t> Grid::nodeAt(Point point) const {
    const auto column = indexOf(xs_, point.x);
    const auto row = indexOf(ys_, point.y);
    if (!column || !row || crossings_[*row * xs_.size() + *column] == kNone)
        return std::nullopt;
    return crossings_[*row * xs_.size() + *column];
}

void Grid::addUses(const Route& route) {
    const auto count = [this](std::size_t node, Heading heading) {
        auto& uses = uses_[node * kHeadings + static_cast<std::size_t>(heading)];
        // Stops at the largest value instead of wrapping round to zero, which would make the
        // busiest link look unused.
        uses = static_cast<std::uint16_t>(std::min(uses + 1, 0xFFFF));
    };
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const Point& a = route[i];
        const Point& b = route[i + 1];
        const bool horizontal = a.y == b.y;
        const auto line = horizontal ? indexOf(ys_, a.y) : indexOf(xs_, a.x);
        // A segment that lies on none of the grid's lines has no links to count.
        if (!line)
            continue;
        const std::vector<double>& along = horizontal ? xs_ : ys_;
        const double low = std::min(horizontal ? a.x : a.y, horizontal ? b.x : b.y);
        const double high = std::max(horizontal ? a.x : a.y, horizontal ? b.x : b.y);
        const Heading forward = horizontal ? Heading::East : Heading::South;
        // Every edge that lies wholly on the segment.
        for (auto at = std::lower_bound(along.begin(), along.end(), low); at != along.end() && *at < high; ++at) {
            const auto position = static_cast<std::size_t>(at - along.begin());
            const std::uint32_t node = crossings_[horizontal ? *line * xs_.size() + position
                                                             : position * xs_.size() + *line];
            if (node == kNone)
                continue;
            const std::uint32_t next = neighbour(node, forward);
            const Point far = next == kNone ? Point{} : points_[next];
            // A link counts only when it ends within the segment: with nodes at 0, 6 and 12, a
            // segment from 0 to 10 counts the link from 0 to 6 but not the one from 6 to 12.
            if (next != kNone && (horizontal ? far.x : far.y) <= high) {
                count(node, forward);
                // Counted from both sides, so a search sees the same use whichever way it travels.
                count(next, opposite(forward));
            }
        }
    }
}

} // namespace tolvane::routing
