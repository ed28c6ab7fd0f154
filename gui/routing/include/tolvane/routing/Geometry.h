#pragma once

#include <vector>

namespace tolvane::routing {

// Scene coordinates: x grows to the right, y downwards.
struct Point {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const Point&, const Point&) = default;
};

// An axis-aligned rectangle with left <= right and top <= bottom.
struct Rect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A route: the end points and the bends between them, every segment horizontal
// or vertical.
using Route = std::vector<Point>;

} // namespace tolvane::routing
