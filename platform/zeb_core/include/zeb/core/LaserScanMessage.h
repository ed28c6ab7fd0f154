#pragma once

#include "zeb/core/Containers.h"

namespace zeb::core {

// One scan of a laser range finder: range i was measured at the angle
// startAngle + i * angleStep. Angles in radians, ranges in metres.
struct LaserScanMessage {
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    float angleStep = 0.0f;
    float maxRange = 0.0f;
    Vector<float> ranges;
    // May be shorter than the ranges, or empty.
    Vector<float> intensities;
};

} // namespace zeb::core
