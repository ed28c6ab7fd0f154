#pragma once

#include "zeb/core/Color.h"
#include "zeb/core/Containers.h"
#include "zeb/core/Geometry.h"

#include <cstdint>
#include <string>

namespace zeb::core::image {

// One colour region an image segmentation found: its pixel count, the colour of
// the defined segment that found it, its centre, its pixel runs as horizontal
// lines, and the defined segment's position and name.
struct Segment {
    std::uint32_t size = 0;
    Color color;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    Color secondColor = Color::red;
    List<Line> lines;
    std::int32_t index = 0;
    std::string name;
};

using SegmentList = List<Segment>;

} // namespace zeb::core::image
