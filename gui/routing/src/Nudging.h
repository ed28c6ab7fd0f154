#pragma once

#include "tolvane/routing/Geometry.h"

#include <vector>

namespace tolvane::routing {

// Spreads overlapping parallel segments of different routes to the spacing,
// or as far as their free channels between the obstacles allow. A route's
// first and last segments stay, as its end points do; the others move across
// their direction only, so routes stay orthogonal and clear of the obstacles.
// Afterwards no segment is left on one line with another route's segment
// beside it where its channel has room, and a route's first segment turns
// before another's last segment on the same line begins.
std::vector<Route> nudged(std::vector<Route> routes, const std::vector<Rect>& obstacles, double spacing);

} // namespace tolvane::routing
