#pragma once

// Pixel-format conversions of 8-bit images. The raw converters read width ×
// height pixels from `first`, rows `step` bytes apart, and return a new image
// of that size; they trust their arguments. HSV and HLS components are scaled
// to 0..255 (a hue of 255 is a full turn).

#include "zeb/core/Geometry.h"
#include "zeb/core/image/Image.h"

namespace zeb::cv {

using zeb::core::Size;
using zeb::core::image::Format;
using zeb::core::image::Image;

Image RGBtoBGR(const unsigned char* first, unsigned step, const Size& size);
Image BGRtoRGB(const unsigned char* first, unsigned step, const Size& size);
Image RGBtoHSV(const unsigned char* first, unsigned step, const Size& size);
Image BGRtoHSV(const unsigned char* first, unsigned step, const Size& size);
Image HSVtoRGB(const unsigned char* first, unsigned step, const Size& size);
Image HSVtoBGR(const unsigned char* first, unsigned step, const Size& size);
Image RGBtoHLS(const unsigned char* first, unsigned step, const Size& size);
Image HLStoRGB(const unsigned char* first, unsigned step, const Size& size);
Image HLStoBGR(const unsigned char* first, unsigned step, const Size& size);
Image RGBtoYCbCr(const unsigned char* first, unsigned step, const Size& size);
Image YCbCrToRGB(const unsigned char* first, unsigned step, const Size& size);
Image YCbCrToBGR(const unsigned char* first, unsigned step, const Size& size);
// Three-byte pixels read as R, G, B.
Image toGray(const unsigned char* first, unsigned step, const Size& size);
Image GrayToRGB(const unsigned char* first, unsigned step, const Size& size);
Image GrayToBGR(const unsigned char* first, unsigned step, const Size& size);
Image BGRAtoBGR(const unsigned char* first, unsigned step, const Size& size);
Image BGRAtoRGB(const unsigned char* first, unsigned step, const Size& size);

// The region of interest of `image` in the target format. The image's own format
// or format None gives copyRoi; a pair without a conversion writes one line to
// the core log and gives the null image.
Image convert(const Image& image, Format target);

} // namespace zeb::cv
