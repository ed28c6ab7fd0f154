#pragma once

// The small geometric values that images carry as overlays and that image
// operations take as arguments.

#include "zeb/core/Color.h"

namespace zeb::core {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// A pixel position with the colour it is drawn in.
struct Point {
    int x = 0;
    int y = 0;
    Color color = Color::red;
    bool operator==(const Point&) const = default;
};

struct PointF {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const PointF&) const = default;
};

struct Line {
    Point start;
    Point end;
    Color color = Color::red;
    bool operator==(const Line&) const = default;
};

struct Circle {
    Point center;
    float radius = 0.0f;
    Color color = Color::red;
    bool operator==(const Circle&) const = default;
};

} // namespace zeb::core
