#pragma once

#include "tolvane/routing/Geometry.h"

#include <vector>

namespace tolvane::routing {

// One axis seen generically: for vertical segments and lines, "across" is x
// and "along" is y; for horizontal ones the other way round.
struct Axis {
    bool vertical;

    double across(const Point& p) const { return vertical ? p.x : p.y; }
    double along(const Point& p) const { return vertical ? p.y : p.x; }
    void setAcross(Point& p, double value) const { (vertical ? p.x : p.y) = value; }
    double acrossLow(const Rect& r) const { return vertical ? r.left : r.top; }
    double acrossHigh(const Rect& r) const { return vertical ? r.right : r.bottom; }
    double alongLow(const Rect& r) const { return vertical ? r.top : r.left; }
    double alongHigh(const Rect& r) const { return vertical ? r.bottom : r.right; }
};

// Drops repeated points and the middle one of three on one line, so that every
// remaining point is an end or a bend.
Route simplified(const Route& route);

// The smallest rectangle holding every point of the route.
Rect boundsOf(const Route& route);

Rect grownBy(const Rect& rect, double margin);

// The shapes grown by the buffer into the obstacles routes keep out of. Where
// two shapes stand closer than two buffers, each is grown towards the other
// by half the gap only: the obstacles then touch, and the line between them
// stays free for a route, which would otherwise have to cross a shape.
std::vector<Rect> bufferedObstacles(const std::vector<Rect>& shapes, double buffer);

// Whether the closed rectangles share a point.
bool touches(const Rect& a, const Rect& b);

} // namespace tolvane::routing
