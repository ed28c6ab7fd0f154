#pragma once

// Neighbourhood filters: rank filters over a rectangular mask, a copy with a
// replicated border, and the fixed 3 × 3 Sobel filters.

#include "zeb/core/Geometry.h"
#include "zeb/core/image/Image.h"

#include <string>

namespace zeb::cv {

using zeb::core::image::Image;

// Edge detection of that kind is not provided: always the null image.
Image canny(const Image& image, unsigned lowThreshold, unsigned highThreshold);

namespace filter {

// A mask size and the mask cell that corresponds to the output pixel (the
// anchor's colour plays no part).
struct Kernel {
    zeb::core::Size size;
    zeb::core::Point anchor;
};

// A rank filter over rows of bytes. `source` is the input pixel under the anchor
// of the first output pixel; the mask spans maskWidth × maskHeight pixels from
// anchorX, anchorY before it. Returns 0, or -2 when the filter has no such form.
class Filter {
public:
    virtual ~Filter();
    virtual int filterC1(const unsigned char* source, int sourceStep, unsigned char* destination,
                         int destinationStep, int width, int height, int maskWidth, int maskHeight,
                         int anchorX, int anchorY) const;
    virtual int filterC3(const unsigned char* source, int sourceStep, unsigned char* destination,
                         int destinationStep, int width, int height, int maskWidth, int maskHeight,
                         int anchorX, int anchorY) const;
};

class FilterMin : public Filter {
public:
    int filterC1(const unsigned char* source, int sourceStep, unsigned char* destination, int destinationStep,
                 int width, int height, int maskWidth, int maskHeight, int anchorX,
                 int anchorY) const override;
    int filterC3(const unsigned char* source, int sourceStep, unsigned char* destination, int destinationStep,
                 int width, int height, int maskWidth, int maskHeight, int anchorX,
                 int anchorY) const override;
};

class FilterMax : public Filter {
public:
    int filterC1(const unsigned char* source, int sourceStep, unsigned char* destination, int destinationStep,
                 int width, int height, int maskWidth, int maskHeight, int anchorX,
                 int anchorY) const override;
    int filterC3(const unsigned char* source, int sourceStep, unsigned char* destination, int destinationStep,
                 int width, int height, int maskWidth, int maskHeight, int anchorX,
                 int anchorY) const override;
};

enum PredefindedFilter_t : int { NoFilter = 0, SobelHorizontal = 1, SobelVertical = 2 };

// Minimum (maximum) over the mask, channel by channel, where the whole mask lies
// inside the region: the result is mask width - 1 narrower and mask height - 1
// lower. An even mask side grows by 1; a mask not smaller than the region gives
// the null image.
Image min(const Image& image, const zeb::core::Size& mask);
Image max(const Image& image, const zeb::core::Size& mask);

// The region placed at the kernel's anchor within an image kernel width - 1
// wider and kernel height - 1 higher, every pixel outside taking the nearest
// region pixel.
Image replicateBorder(const Image& image, const Kernel& kernel);

// Responses below 0 become 0 and above 255 become 255. With `replicate` the
// result has the region's size; without, the whole image's less 2 each way.
Image sobelHoriz3x3(const Image& image, bool replicate);
Image sobelVert3x3(const Image& image, bool replicate);

// NoFilter gives the image itself; the Sobel types their filter.
Image filter(const Image& image, PredefindedFilter_t type, bool replicate);
std::string friendlyName(PredefindedFilter_t type);

} // namespace filter
} // namespace zeb::cv
