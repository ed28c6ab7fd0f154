#include "Nudging.h"

#include "RouteShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace tolvane::routing {

namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();
constexpr int kFinalRounds = 4;

struct Segment {
    std::size_t route;
    std::size_t index; // from point index to index + 1
    double position;   // across
    double low;        // along
    double high;
    // Where the segment may go without crossing an obstacle or turning a
    // neighbouring segment around.
    double channelLow;
    double channelHigh;
    // The side (-1, 0 or 1, across) to which the route continues at the low and
    // high end of the span.
    int lowArm;
    int highArm;
};

int sideOf(double value, double position) {
    return value < position ? -1 : (value > position ? 1 : 0);
}

// Narrows the channel so that the neighbouring segment ending at `neighbour`
// keeps its direction and some length: were it to vanish, the segments on its
// two sides would become one, which could run back the way the route came,
// out of its source to the left or into its target from the right.
void keepNeighbour(Segment& segment, double neighbour) {
    const double distance = std::abs(neighbour - segment.position);
    const double margin = std::min(1.0, distance);
    if (neighbour < segment.position)
        segment.channelLow = std::max(segment.channelLow, neighbour + margin);
    else
        segment.channelHigh = std::min(segment.channelHigh, neighbour - margin);
}

// The obstacles ordered by where they begin along the axis, so that a segment
// looks only at those beside it.
class ObstaclesAlong {
public:
    ObstaclesAlong(const std::vector<Rect>& obstacles, const Axis& axis) : axis_(axis) {
        for (const Rect& obstacle : obstacles) {
            byLow_.push_back(obstacle);
            longest_ = std::max(longest_, axis.alongHigh(obstacle) - axis.alongLow(obstacle));
        }
        std::sort(byLow_.begin(), byLow_.end(),
                  [&](const Rect& a, const Rect& b) { return axis.alongLow(a) < axis.alongLow(b); });
    }

    void fitChannel(Segment& segment) const {
        const auto first = std::lower_bound(
            byLow_.begin(), byLow_.end(), segment.low - longest_,
            [&](const Rect& obstacle, double value) { return axis_.alongLow(obstacle) < value; });
        for (auto at = first; at != byLow_.end() && axis_.alongLow(*at) < segment.high; ++at) {
            const Rect& obstacle = *at;
            if (axis_.alongHigh(obstacle) <= segment.low)
                continue;
            if (axis_.acrossHigh(obstacle) <= segment.position)
                segment.channelLow = std::max(segment.channelLow, axis_.acrossHigh(obstacle));
            else if (axis_.acrossLow(obstacle) >= segment.position)
                segment.channelHigh = std::min(segment.channelHigh, axis_.acrossLow(obstacle));
            else
                segment.channelLow = segment.channelHigh = segment.position; // a route that had to cross it
        }
    }

private:
    Axis axis_;
    std::vector<Rect> byLow_;
    double longest_ = 0.0;
};

// The segments along the axis; the channels of the movable ones are fitted
// to the obstacles when they are given, else only to the neighbours.
std::vector<Segment> segmentsOf(const std::vector<Route>& routes, const Axis& axis,
                                const ObstaclesAlong* obstacles) {
    std::vector<Segment> segments;
    for (std::size_t r = 0; r < routes.size(); ++r) {
        const Route& route = routes[r];
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const Point& a = route[k];
            const Point& b = route[k + 1];
            if (axis.across(a) != axis.across(b))
                continue;
            const double position = axis.across(a);
            const int armA = k > 0 ? sideOf(axis.across(route[k - 1]), position) : 0;
            const int armB = k + 2 < route.size() ? sideOf(axis.across(route[k + 2]), position) : 0;
            const bool aIsLow = axis.along(a) < axis.along(b);
            Segment segment{r,
                            k,
                            position,
                            std::min(axis.along(a), axis.along(b)),
                            std::max(axis.along(a), axis.along(b)),
                            position,
                            position,
                            aIsLow ? armA : armB,
                            aIsLow ? armB : armA};
            const bool movable = k > 0 && k + 2 < route.size();
            if (movable) {
                segment.channelLow = -kUnbounded;
                segment.channelHigh = kUnbounded;
                if (obstacles)
                    obstacles->fitChannel(segment);
                keepNeighbour(segment, axis.across(route[k - 1]));
                keepNeighbour(segment, axis.across(route[k + 2]));
            }
            segments.push_back(segment);
        }
    }
    return segments;
}

bool overlap(const Segment& a, const Segment& b) {
    return std::min(a.high, b.high) > std::max(a.low, b.low);
}

// Segments of one line that meet end to end: both routes turn at one point,
// which reads as two lines crossing there.
bool meet(const Segment& a, const Segment& b) {
    return a.high == b.low || b.high == a.low;
}

// The crossings of the two segments' turns when `first` lies on the low side of `second`.
int crossingsWhenBefore(const Segment& first, const Segment& second) {
    const auto inside = [](double along, const Segment& s) { return along > s.low && along < s.high; };
    int count = 0;
    count +=
        (second.lowArm < 0 && inside(second.low, first)) + (second.highArm < 0 && inside(second.high, first));
    count +=
        (first.lowArm > 0 && inside(first.low, second)) + (first.highArm > 0 && inside(first.high, second));
    // Turns at one height towards each other would lie on one line, worse than a crossing.
    for (const auto& [along, arm] :
         {std::pair{first.low, first.lowArm}, std::pair{first.high, first.highArm}}) {
        if (arm > 0)
            count += 2 * ((second.lowArm < 0 && second.low == along) +
                          (second.highArm < 0 && second.high == along));
    }
    return count;
}

// Sorts the segments by position; segments on one line by the fewest
// crossings of their turns, else by route: an insertion order that a fixed
// rule decides.
void orderSegments(std::vector<Segment>& segments) {
    std::sort(segments.begin(), segments.end(), [](const Segment& a, const Segment& b) {
        return std::tie(a.position, a.route, a.index) < std::tie(b.position, b.route, b.index);
    });
    for (std::size_t i = 1; i < segments.size(); ++i) {
        for (std::size_t j = i; j > 0 && segments[j - 1].position == segments[j].position; --j) {
            if (crossingsWhenBefore(segments[j], segments[j - 1]) >=
                crossingsWhenBefore(segments[j - 1], segments[j]))
                break;
            std::swap(segments[j - 1], segments[j]);
        }
    }
}

// Two segments (indexes into the ordered segments) that should end up the
// spacing apart, `low` on the low side.
struct Separation {
    std::size_t low;
    std::size_t high;
};

// Every pair of segments of different routes that run side by side closer
// than the spacing.
std::vector<Separation> separationsOf(const std::vector<Segment>& segments, double spacing) {
    std::vector<Separation> separations;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (std::size_t j = i + 1;
             j < segments.size() && segments[j].position - segments[i].position < spacing; ++j) {
            if (segments[i].route != segments[j].route &&
                (overlap(segments[i], segments[j]) || meet(segments[i], segments[j])))
                separations.push_back({i, j});
        }
    }
    return separations;
}

// Pushes the segments of each separation that does not hold apart, evenly,
// one side taking over where the other reaches the end of its channel, sweep
// after sweep until all hold or the channels leave no room.
std::vector<double> separate(const std::vector<Segment>& segments, const std::vector<Separation>& separations,
                             double spacing) {
    constexpr int kSweeps = 64;
    constexpr double kSlack = 1e-9;
    std::vector<double> positions;
    for (const Segment& segment : segments)
        positions.push_back(segment.position);
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        bool moved = false;
        for (const auto& [low, high] : separations) {
            const double missing = spacing - (positions[high] - positions[low]);
            const double roomBelow = positions[low] - segments[low].channelLow;
            const double roomAbove = segments[high].channelHigh - positions[high];
            double down = std::min(missing / 2, roomBelow);
            const double up = std::min(missing - down, roomAbove);
            down = std::min(missing - up, roomBelow);
            if (missing <= kSlack || down + up <= kSlack)
                continue;
            positions[low] -= down;
            positions[high] += up;
            moved = true;
        }
        if (!moved)
            break;
    }
    return positions;
}

// Spreading pushes segments against the ends of their channels, where two
// of them that started apart can meet on one line. Each segment still on one
// line with another route's segment beside it moves, within its channel and
// at most the spacing beyond the others, to the place farthest from the other
// routes' segments beside it.
bool leaveNoneOnOneLine(const std::vector<Segment>& segments, std::vector<double>& positions, double spacing,
                        const ObstaclesAlong& along) {
    // Every segment by its position, kept in order as segments move.
    std::vector<std::pair<double, std::size_t>> byPosition;
    for (std::size_t i = 0; i < segments.size(); ++i)
        byPosition.emplace_back(positions[i], i);
    std::sort(byPosition.begin(), byPosition.end());
    const auto from = [&](double position) {
        return std::lower_bound(byPosition.begin(), byPosition.end(), std::pair{position, std::size_t{0}});
    };
    const auto beside = [&](std::size_t i, std::size_t j) {
        return segments[j].route != segments[i].route && overlap(segments[i], segments[j]);
    };
    // Only segments that start on one line with another can need to move.
    std::vector<bool> startsShared(segments.size(), false);
    for (std::size_t k = 0; k < byPosition.size();) {
        std::size_t end = k + 1;
        while (end < byPosition.size() && byPosition[end].first == byPosition[k].first)
            ++end;
        for (std::size_t m = k; m < end; ++m)
            for (std::size_t n = m + 1; n < end; ++n)
                if (beside(byPosition[m].second, byPosition[n].second))
                    startsShared[byPosition[m].second] = startsShared[byPosition[n].second] = true;
        k = end;
    }
    bool moved = false;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (!startsShared[i] || segments[i].channelLow >= segments[i].channelHigh)
            continue;
        bool shared = false;
        for (auto at = from(positions[i]); at != byPosition.end() && at->first == positions[i] && !shared;
             ++at)
            shared = beside(i, at->second);
        if (!shared)
            continue;
        Segment segment = segments[i];
        along.fitChannel(segment);
        if (segment.channelLow >= segment.channelHigh)
            continue;
        // Places farther than twice the spacing are not needed.
        segment.channelLow = std::max(segment.channelLow, positions[i] - 2 * spacing);
        segment.channelHigh = std::min(segment.channelHigh, positions[i] + 2 * spacing);
        std::vector<double> others;
        for (auto at = from(segment.channelLow); at != byPosition.end() && at->first <= segment.channelHigh;
             ++at)
            if (beside(i, at->second))
                others.push_back(at->first);
        const auto clearance = [&](double at) {
            double least = kUnbounded;
            for (const double other : others)
                least = std::min(least, std::abs(other - at));
            return least;
        };
        std::vector<double> candidates{std::max(segment.channelLow, others.front() - spacing),
                                       std::min(segment.channelHigh, others.back() + spacing)};
        for (std::size_t k = 0; k + 1 < others.size(); ++k)
            candidates.push_back((others[k] + others[k + 1]) / 2);
        double best = positions[i];
        double bestClearance = 0.0;
        for (const double candidate : candidates) {
            const double c = clearance(candidate);
            if (c > bestClearance ||
                (c == bestClearance && std::abs(candidate - positions[i]) < std::abs(best - positions[i]))) {
                best = candidate;
                bestClearance = c;
            }
        }
        if (best == positions[i])
            continue;
        byPosition.erase(std::lower_bound(byPosition.begin(), byPosition.end(), std::pair{positions[i], i}));
        byPosition.insert(std::lower_bound(byPosition.begin(), byPosition.end(), std::pair{best, i}),
                          {best, i});
        positions[i] = best;
        moved = true;
    }
    return moved;
}

void place(std::vector<Route>& routes, const std::vector<Segment>& segments,
           const std::vector<double>& positions, const Axis& axis) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
        Route& route = routes[segments[i].route];
        axis.setAcross(route[segments[i].index], positions[i]);
        axis.setAcross(route[segments[i].index + 1], positions[i]);
    }
}

// Whether segments of two routes lie on one line beside each other; cheap,
// so that the channels are only fitted when there are.
bool anyOnOneLine(const std::vector<Route>& routes, const Axis& axis) {
    struct Piece {
        double position;
        double low;
        double high;
        std::size_t route;
    };
    std::vector<Piece> pieces;
    for (std::size_t r = 0; r < routes.size(); ++r) {
        for (std::size_t k = 0; k + 1 < routes[r].size(); ++k) {
            const Point& a = routes[r][k];
            const Point& b = routes[r][k + 1];
            if (axis.across(a) == axis.across(b))
                pieces.push_back({axis.across(a), std::min(axis.along(a), axis.along(b)),
                                  std::max(axis.along(a), axis.along(b)), r});
        }
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& p, const Piece& q) {
        return std::tie(p.position, p.low) < std::tie(q.position, q.low);
    });
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1;
             j < pieces.size() && pieces[j].position == pieces[i].position && pieces[j].low < pieces[i].high;
             ++j)
            if (pieces[j].route != pieces[i].route)
                return true;
    return false;
}

// A route's first segment and another's last may lie on one line, where a
// block's output and another's input face each other: then the first must
// turn before the last begins. Where it turns after, the two turns change
// places when each fits the other's channel.
bool uncrossEndRuns(std::vector<Route>& routes, const std::vector<Rect>& obstacles, double spacing) {
    // The turns after first segments, by the first segment's line.
    std::vector<std::pair<double, std::size_t>> firsts;
    for (std::size_t r = 0; r < routes.size(); ++r)
        if (routes[r].size() >= 4)
            firsts.emplace_back(routes[r].front().y, r);
    std::sort(firsts.begin(), firsts.end());
    // Pairs of a route whose first segment ends beyond where another's last begins.
    std::vector<std::pair<std::size_t, std::size_t>> crossed;
    for (std::size_t last = 0; last < routes.size(); ++last) {
        const Route& l = routes[last];
        if (l.size() < 4)
            continue;
        for (auto at = std::lower_bound(firsts.begin(), firsts.end(), std::pair{l.back().y, std::size_t{0}});
             at != firsts.end() && at->first == l.back().y; ++at) {
            const Route& f = routes[at->second];
            if (at->second != last && std::max(f.front().x, l[l.size() - 2].x) < std::min(f[1].x, l.back().x))
                crossed.emplace_back(at->second, last);
        }
    }
    if (crossed.empty())
        return false;
    const Axis vertical{true};
    const std::vector<Segment> segments = segmentsOf(routes, vertical, nullptr);
    const ObstaclesAlong along(obstacles, vertical);
    // The vertical segment after each route's first and before its last.
    std::vector<const Segment*> afterFirst(routes.size(), nullptr);
    std::vector<const Segment*> beforeLast(routes.size(), nullptr);
    for (const Segment& segment : segments) {
        const Route& route = routes[segment.route];
        if (segment.index == 1)
            afterFirst[segment.route] = &segment;
        if (segment.index + 3 == route.size())
            beforeLast[segment.route] = &segment;
    }
    bool moved = false;
    for (const auto& [firstRoute, lastRoute] : crossed) {
        Segment first = *afterFirst[firstRoute];
        Segment last = *beforeLast[lastRoute];
        along.fitChannel(first);
        along.fitChannel(last);
        const double turnFirst = first.position, turnLast = last.position;
        Route& a = routes[firstRoute];
        Route& l = routes[lastRoute];
        const auto turnLastAt = [&](double x) { l[l.size() - 3].x = l[l.size() - 2].x = x; };
        if (turnLast >= first.channelLow && turnFirst <= last.channelHigh) {
            a[1].x = a[2].x = turnLast;
            turnLastAt(turnFirst);
        } else if (last.channelHigh > turnFirst) {
            // Else one turn alone moves past the other, as far as its channel lets it.
            turnLastAt(std::min(last.channelHigh, turnFirst + spacing));
        } else if (first.channelLow < turnLast) {
            a[1].x = a[2].x = std::max(first.channelLow, turnLast - spacing);
        } else {
            continue;
        }
        moved = true;
    }
    return moved;
}

void nudgeAxis(std::vector<Route>& routes, const std::vector<Rect>& obstacles, double spacing,
               const Axis& axis) {
    const ObstaclesAlong along(obstacles, axis);
    std::vector<Segment> segments = segmentsOf(routes, axis, &along);
    orderSegments(segments);
    const std::vector<double> positions = separate(segments, separationsOf(segments, spacing), spacing);
    place(routes, segments, positions, axis);
}

bool leaveNoneOnOneLine(std::vector<Route>& routes, const std::vector<Rect>& obstacles, double spacing,
                        const Axis& axis) {
    if (!anyOnOneLine(routes, axis))
        return false;
    // Only the channels of segments on one line with others are fitted.
    const std::vector<Segment> segments = segmentsOf(routes, axis, nullptr);
    const ObstaclesAlong along(obstacles, axis);
    std::vector<double> positions;
    for (const Segment& segment : segments)
        positions.push_back(segment.position);
    if (!leaveNoneOnOneLine(segments, positions, spacing, along))
        return false;
    place(routes, segments, positions, axis);
    return true;
}

} // namespace

std::vector<Route> nudged(std::vector<Route> routes, const std::vector<Rect>& obstacles, double spacing) {
    // Moving one axis's segments stretches the other's, so both go twice.
    for (int round = 0; round < 2; ++round) {
        for (const bool vertical : {true, false}) {
            nudgeAxis(routes, obstacles, spacing, Axis{vertical});
            for (Route& route : routes)
                route = simplified(route);
        }
    }
    // Spreading, and the other axis's moves stretching segments, may have left
    // segments on others' lines; their channels are fitted only then.
    const auto simplify = [&routes] {
        for (Route& route : routes)
            route = simplified(route);
        return true;
    };
    for (int round = 0; round < kFinalRounds; ++round) {
        bool moved = uncrossEndRuns(routes, obstacles, spacing) && simplify();
        for (const bool vertical : {true, false})
            moved = (leaveNoneOnOneLine(routes, obstacles, spacing, Axis{vertical}) && simplify()) || moved;
        if (!moved)
            break;
    }
    return routes;
}

} // namespace tolvane::routing
