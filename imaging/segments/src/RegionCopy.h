#pragma once

#include "zeb/core/image/Image.h"

namespace zeb::cv {

// The region of interest as an image of its own; the image itself (sharing its
// pixels) when the region is the whole image.
zeb::core::image::Image copyRoi(const zeb::core::image::Image& image);

} // namespace zeb::cv
