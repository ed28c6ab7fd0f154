/*
 * Geometry helpers for routes and obstacles that keep no state. The router grows shapes into
 * obstacles before it searches, simplifies each path found, and compares route bounds with changed
 * areas to pick the routes to search again. Coordinates are compared exactly, without a tolerance.
 */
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
        // Compares with the points kept so far, so a long straight run shrinks step by step:
        // (0,0), (5,0), (9,0), (9,4) becomes (0,0), (9,0), (9,4).
        if (result.size() >= 2 && onOneLine(result[result.size() - 2], result.back(), point))
            result.back() = point;
        else
            result.push_back(point);
    }
    return result;
}

Rect boundsOf(const Route& route) {
    // processTransaction tests for an empty route itself, as this result does not show it.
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

std::vector<Rect> bufferedObstacles(const std::vector<Rect>& shapes, double buffer) {
    std::vector<Rect> obstacles;
    obstacles.reserve(shapes.size());
    for (const Rect& shape : shapes)
        obstacles.push_back(grownBy(shape, buffer));
    // Sorts indices, not shapes, so that obstacles[i] still belongs to shapes[i].
    std::vector<std::size_t> byLeft(shapes.size());
    for (std::size_t i = 0; i < byLeft.size(); ++i)
        byLeft[i] = i;
    std::sort(byLeft.begin(), byLeft.end(),
              [&](std::size_t a, std::size_t b) { return shapes[a].left < shapes[b].left; });
    for (std::size_t k = 0; k < byLeft.size(); ++k) {
        const Rect& a = shapes[byLeft[k]];
        // Lefts ascend, so from the first shape two buffers beyond a's right edge on, none can be
        // near enough to matter.
        for (std::size_t m = k + 1; m < byLeft.size() && shapes[byLeft[m]].left < a.right + 2 * buffer; ++m) {
            const Rect& b = shapes[byLeft[m]];
            // A negative gap means the shapes overlap along that axis. Gaps are measured on the
            // shapes, not on the obstacles being trimmed, so the order of pairs does not matter.
            const double gapX = std::max(b.left - a.right, a.left - b.right);
            const double gapY = std::max(b.top - a.bottom, a.top - b.bottom);
            // Shapes that overlap keep their whole buffers; so do those far enough apart.
            if (std::max(gapX, gapY) < 0 || gapX >= 2 * buffer || gapY >= 2 * buffer)
                continue;
            Rect& grownA = obstacles[byLeft[k]];
            Rect& grownB = obstacles[byLeft[m]];
            // Apart along the axis of the wider gap.
            if (gapX >= gapY) {
                const bool aFirst = a.right <= b.left;
                Rect& first = aFirst ? grownA : grownB;
                Rect& second = aFirst ? grownB : grownA;
                // With a buffer of 10, a ending at 100 and b starting at 112, the middle is 106:
                // a's obstacle shrinks from 110 to 106 and b's starts at 106, not 102. The min and
                // max below keep the tightest limit when a shape has several close neighbours.
                const double middle = (aFirst ? a.right : b.right) + gapX / 2;
                first.right = std::min(first.right, middle);
                second.left = std::max(second.left, middle);
            } else {
                const bool aFirst = a.bottom <= b.top;
                Rect& first = aFirst ? grownA : grownB;
                Rect& second = aFirst ? grownB : grownA;
                const double middle = (aFirst ? a.bottom : b.bottom) + gapY / 2;
                first.bottom = std::min(first.bottom, middle);
                second.top = std::max(second.top, middle);
            }
        }
    }
    return obstacles;
}

bool touches(const Rect& a, const Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace tolvane::routing
