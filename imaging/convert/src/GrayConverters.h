#pragma once

// Gray from sources whose pixels are not R, G, B bytes: each converted by its
// own formula first, so that the gray value is the pixel's luminance.

#include "zeb/cv/Convert.h"

namespace zeb::cv {

Image BGRtoGray(const unsigned char* first, unsigned step, const Size& size);
Image BGRAtoGray(const unsigned char* first, unsigned step, const Size& size);
Image HSVtoGray(const unsigned char* first, unsigned step, const Size& size);
Image HLStoGray(const unsigned char* first, unsigned step, const Size& size);
Image YCbCrToGray(const unsigned char* first, unsigned step, const Size& size);

} // namespace zeb::cv
