#pragma once

// Checks of a route that hold whatever the scene: orthogonal segments, the
// directions at both ends, and no way through an obstacle except the straight
// runs inside the end points' own blocks.

#include "tolvane/routing/Geometry.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace routing_testing {

using tolvane::routing::Point;
using tolvane::routing::Rect;
using tolvane::routing::Route;

inline Rect grown(const Rect& rect, double margin) {
    return {rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
}

inline bool strictlyInside(const Point& p, const Rect& r) {
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}

// Whether the closed segment meets the rectangle's open interior.
inline bool crossesInterior(const Point& a, const Point& b, const Rect& r) {
    const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    if (a.y == b.y)
        return r.top < a.y && a.y < r.bottom && std::max(left, r.left) < std::min(right, r.right);
    return r.left < a.x && a.x < r.right && std::max(top, r.top) < std::min(bottom, r.bottom);
}

inline std::string describe(const Route& route) {
    std::ostringstream text;
    for (const Point& p : route)
        text << "(" << p.x << ", " << p.y << ") ";
    return text.str();
}

// Empty when the route is sound, else what is wrong with it.
inline std::string routeFault(const Route& route, Point source, Point target,
                              const std::vector<Rect>& obstacles) {
    if (route.size() < 2 || route.front() != source || route.back() != target)
        return "does not run from the source to the target";
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const Point& a = route[i];
        const Point& b = route[i + 1];
        if ((a.x != b.x) == (a.y != b.y))
            return "segment " + std::to_string(i) + " is not horizontal or vertical";
        const bool first = i == 0, last = i + 2 == route.size();
        for (const Rect& obstacle : obstacles) {
            const bool ownBlock =
                (first && strictlyInside(source, obstacle)) || (last && strictlyInside(target, obstacle));
            if (!ownBlock && crossesInterior(a, b, obstacle))
                return "segment " + std::to_string(i) + " crosses an obstacle";
        }
    }
    if (route[1].y != source.y || route[1].x <= source.x)
        return "does not leave the source moving right";
    const Point& beforeTarget = route[route.size() - 2];
    if (beforeTarget.y != target.y || beforeTarget.x >= target.x)
        return "does not enter the target moving right";
    return {};
}

inline double routeLength(const Route& route) {
    double length = 0;
    for (std::size_t i = 0; i + 1 < route.size(); ++i)
        length += std::abs(route[i + 1].x - route[i].x) + std::abs(route[i + 1].y - route[i].y);
    return length;
}

// Changes of direction along the route; collinear points are no bends.
inline int bendsOf(const Route& route) {
    int bends = 0;
    for (std::size_t i = 0; i + 2 < route.size(); ++i) {
        const bool horizontal = route[i].y == route[i + 1].y;
        const bool nextHorizontal = route[i + 1].y == route[i + 2].y;
        bends += horizontal != nextHorizontal;
    }
    return bends;
}

} // namespace routing_testing
