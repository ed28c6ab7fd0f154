#pragma once

// An independent measure of the best route: a shortest-path search over every
// integer point of the scene, one unit step at a time, with the same integer
// bend penalty. The route runs straight from the source out of its own
// obstacle and straight into the target from the edge of the target's own
// obstacle, both moving right; in between no step may touch an obstacle's
// interior.

#include "RouteChecks.h"

#include <array>
#include <limits>
#include <vector>

namespace routing_testing {

class Lattice {
public:
    // obstacles grown by the buffer; area with integer bounds.
    Lattice(const std::vector<Rect>& obstacles, const Rect& area)
        : left_(int(area.left)), top_(int(area.top)), width_(int(area.right) - left_ + 1),
          height_(int(area.bottom) - top_ + 1), blocked_(std::size_t(width_) * height_ * 4, 0) {
        for (int y = top_; y < top_ + height_; ++y) {
            for (int x = left_; x < left_ + width_; ++x) {
                for (int heading = 0; heading < 4; ++heading) {
                    const Point a{double(x), double(y)};
                    const Point b{double(x + kSteps[heading][0]), double(y + kSteps[heading][1])};
                    for (const Rect& obstacle : obstacles)
                        blocked_[state(x, y, heading)] |= crossesInterior(a, b, obstacle);
                }
            }
        }
    }

    // The least length + bendPenalty * bends from the exit, arriving moving
    // east, to the entry, leaving it moving east; -1 when there is none.
    int cost(Point exit, Point entry, int bendPenalty) const {
        // Costs are integers: buckets of states by cost (Dial's algorithm).
        std::vector<int> best(blocked_.size(), std::numeric_limits<int>::max());
        std::vector<std::vector<int>> buckets(1);
        const auto reach = [&](int s, int cost) {
            if (cost >= best[s])
                return;
            best[s] = cost;
            if (buckets.size() <= std::size_t(cost))
                buckets.resize(cost + 1);
            buckets[cost].push_back(s);
        };
        reach(state(int(exit.x), int(exit.y), 0), 0);
        const int goal = state(int(entry.x), int(entry.y), 0);
        for (std::size_t cost = 0; cost < buckets.size(); ++cost) {
            for (std::size_t k = 0; k < buckets[cost].size(); ++k) {
                const int s = buckets[cost][k];
                if (best[s] != int(cost))
                    continue;
                if (s == goal)
                    return int(cost);
                const int heading = s % 4, node = s / 4;
                const int x = left_ + node % width_, y = top_ + node / width_;
                for (int next = 0; next < 4; ++next) {
                    const int nx = x + kSteps[next][0], ny = y + kSteps[next][1];
                    if (next == (heading + 2) % 4 || blocked_[state(x, y, next)] || nx < left_ || ny < top_ ||
                        nx >= left_ + width_ || ny >= top_ + height_)
                        continue;
                    reach(state(nx, ny, next), int(cost) + 1 + (next != heading ? bendPenalty : 0));
                }
                // Turning east in place at the entry is the bend into the run to the target.
                if (s / 4 == goal / 4 && heading != 2)
                    reach(goal, int(cost) + bendPenalty);
            }
        }
        return -1;
    }

private:
    static constexpr std::array<std::array<int, 2>, 4> kSteps{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}}; // E S W N

    int state(int x, int y, int heading) const { return ((y - top_) * width_ + (x - left_)) * 4 + heading; }

    int left_;
    int top_;
    int width_;
    int height_;
    std::vector<char> blocked_;
};

} // namespace routing_testing
