#pragma once

// Numbering of the connected non-zero regions (markers) of a Gray image.

#include "zeb/core/Containers.h"
#include "zeb/core/Geometry.h"
#include "zeb/core/image/Image.h"

namespace zeb::cv {

using zeb::core::image::Image;

// The region of interest as a Gray image where 0 is background and each marker
// (8-connected non-zero pixels) holds its number, 1, 2 ... in the order of the
// markers' first pixels row by row; markers after the 254th all hold 254.
// `count` receives the number of markers. A source that is not Gray gives the
// null image and count 0.
Image labelmarkers(const Image& image, int* count);

// For a labelled Gray image: per label, in ascending order, whose pixel count
// within the region is at least `minimumArea`, its centre (the mean column and
// row within the region, truncated) and its pixel count, at the same index of
// both vectors. Both are emptied first; a source that is not Gray leaves them empty.
void labelmarkersinfo(const Image& image, int minimumArea, zeb::core::Vector<zeb::core::Point>& centres,
                      zeb::core::Vector<int>& areas);

} // namespace zeb::cv
