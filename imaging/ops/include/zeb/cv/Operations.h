#pragma once

// Measurements and transformations of an image's region of interest. Each
// returns a new image; a refusal writes one line to the core log and returns
// the null image.

#include "zeb/core/Containers.h"
#include "zeb/core/image/Image.h"

namespace zeb::core::variant {
class Variant;
}

namespace zeb::cv {

using zeb::core::image::Image;

// Per-channel minimum and maximum: one entry for Gray, three otherwise. For HSV
// and HLS a hue range that straddles 0 gives min[0] > max[0].
void minmax(const Image& image, zeb::core::Vector<int>& min, zeb::core::Vector<int>& max);
// Per-channel mean, truncated: one entry for Gray, three otherwise.
zeb::core::Vector<unsigned char> mean(const Image& image);

// Samples below (LT) or above (GT) the threshold become `value`; both are clamped to 0..255.
Image thresholdLT(const Image& image, int threshold, int value);
Image thresholdGT(const Image& image, int threshold, int value);

// A Gray mask, 255 where every channel lies within its bounds (a sample 0
// counting as 1). For HSV and HLS a hue interval given with lower[0] > upper[0],
// a negative lower or an upper above 255 wraps around 0.
Image inRange(const Image& image, const zeb::core::Vector<int>& lower, const zeb::core::Vector<int>& upper);

// The region as an image of its own; the image itself (sharing its pixels) when
// the region is the whole image.
Image copyRoi(const Image& image);

// The halved sum of two images of equal geometry and format, rounded to even.
Image addition(const Image& a, const Image& b);
zeb::core::variant::Variant imageAddition(const zeb::core::variant::Variant& a,
                                          const zeb::core::variant::Variant& b);

// Row order reversed; pixel order within rows reversed; both (a half turn).
Image mirrorHorizontal(const Image& image);
Image mirrorVertical(const Image& image);
Image mirrorHorizontalAndVertical(const Image& image);
// Pixel (x, y) goes to (y, x).
Image transpose(const Image& image);

} // namespace zeb::cv
