#include "RouteShape.h"

#include <algorithm>

namespace tolvane::routing {

namespace {

bool onOneLine(const Point& a, const Point& b, const Point& c) {
    return (a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y);
}

} // namespace

Route simplified(const Route& route) {
    Route result;
    for (const Point& point : route) {
        if (!result.empty() && result.back() == point)
            continue;
        if (result.size() >= 2 && onOneLine(result[result.size() - 2], result.back(), point))
            result.back() = point;
        else
            result.push_back(point);
    }
    return result;
}

Rect boundsOf(const Route& route) {
    if (route.empty())
        return {};
    Rect bounds{route.front().x, route.front().y, route.front().x, route.front().y};
    for (const Point& point : route) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x);
        bounds.bottom = std::max(bounds.bottom, point.y);
    }
    return bounds;
}

Rect grownBy(const Rect& rect, double margin) {
    return {rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
}

bool touches(const Rect& a, const Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace tolvane::routing
