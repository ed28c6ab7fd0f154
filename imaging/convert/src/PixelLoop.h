#pragma once

#include "zeb/cv/detail/Region.h"

namespace zeb::cv {

// A new image in Target of `size`, each pixel written by `pixelFunction` from
// the source pixel of SourceBytes bytes at the same position. Pixels are
// visited row by row with fixed pixel sizes, so the compiler can unroll the loop.
template <int SourceBytes, zeb::core::image::Format Target, class PixelFunction>
zeb::core::image::Image convertPixels(const unsigned char* first, unsigned step, const zeb::core::Size& size,
                                      PixelFunction pixelFunction) {
    static_assert(Target != zeb::core::image::Format::BGRA, "conversions write one or three channels");
    constexpr int targetBytes = Target == zeb::core::image::Format::Gray ? 1 : 3;
    zeb::core::image::Image result = detail::newImage(size.width, size.height, Target);
    if (result.isNull())
        return result;
    unsigned char* targetRow = result.data();
    for (int y = 0; y < size.height; ++y, first += step, targetRow += result.step()) {
        const unsigned char* source = first;
        unsigned char* pixel = targetRow;
        for (int x = 0; x < size.width; ++x, source += SourceBytes, pixel += targetBytes)
            pixelFunction(source, pixel);
    }
    return result;
}

} // namespace zeb::cv
