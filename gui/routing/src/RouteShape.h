#pragma once

#include "tolvane/routing/Geometry.h"

namespace tolvane::routing {

// Drops repeated points and the middle one of three on one line, so that every
// remaining point is an end or a bend.
Route simplified(const Route& route);

// The smallest rectangle holding every point of the route.
Rect boundsOf(const Route& route);

Rect grownBy(const Rect& rect, double margin);

// Whether the closed rectangles share a point.
bool touches(const Rect& a, const Rect& b);

} // namespace tolvane::routing
