#pragma once

#include "zeb/core/Containers.h"

#include <optional>

namespace zeb::core {
struct Roi;
namespace image {
class Image;
}
} // namespace zeb::core

namespace zeb::qt::colorrangefinder {

// The smallest range (degrees and percent, as SpinBoxGroup::ranges) that
// covers every pixel of the image's region `roi`, through 0 degrees when the
// hues straddle it. None when the image cannot be taken to HSV (the image
// library logs why) or the region holds no pixel of it.
std::optional<zeb::core::IntVector> rangeOfRegion(const zeb::core::image::Image& image,
                                                  const zeb::core::Roi& roi);

} // namespace zeb::qt::colorrangefinder
