#pragma once

// The small geometric values of the core library.

namespace zeb::core {

struct PointF {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const PointF&) const = default;
};

} // namespace zeb::core
