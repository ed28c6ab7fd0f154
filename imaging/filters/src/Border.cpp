/*
 * Enlarges an image's region by a border that repeats its edge pixels, so that a neighbourhood
 * filter run on the result can keep the region's size. Each result row is built from one region
 * row in three parts: left border, the row itself, right border.
 */
#include "zeb/cv/Filter.h"
#include "zeb/cv/detail/Region.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zeb::cv::filter {

Image replicateBorder(const Image& image, const Kernel& kernel) {
    const detail::Region region = detail::regionOf(image);
    if (region.isEmpty() || (!region.hasByteChannels(1) && !region.hasByteChannels(3)))
        return Image();
    const int left = kernel.anchor.x;
    const int top = kernel.anchor.y;
    // An anchor outside the kernel would place the region outside the result.
    if (left < 0 || top < 0 || left >= kernel.size.width || top >= kernel.size.height) {
        detail::logLine("zeb::cv::filter::replicateBorder: anchor outside the kernel");
        return Image();
    }
    // Summed in 64 bits, since a large kernel could overflow int before the limit check below.
    const std::int64_t width = std::int64_t{region.width} + kernel.size.width - 1;
    const std::int64_t height = std::int64_t{region.height} + kernel.size.height - 1;
    if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max()) {
        detail::logLine("zeb::cv::filter::replicateBorder: kernel too large");
        return Image();
    }
    Image result = detail::sameFormatImage(region, static_cast<int>(width), static_cast<int>(height));
    if (result.isNull())
        return result;
    const int pixel = region.pixelBytes;
    // What remains of kernel width - 1 after the left border: a region 10 wide with kernel width 5
    // and anchor 1 gives width 14, left 1 and right 3.
    const int right = static_cast<int>(width) - left - region.width;
    for (int y = 0; y < result.info().height; ++y) {
        // Rows above and below repeat the region's first and last row.
        const unsigned char* source = region.row(std::clamp(y - top, 0, region.height - 1));
        unsigned char* target = detail::rowOf(result, y);
        for (int x = 0; x < left; ++x)
            std::memcpy(target + x * pixel, source, pixel);
        // The copy covers the region's pixels only, as source rows may be followed by padding or
        // by pixels outside the region.
        std::memcpy(target + left * pixel, source, static_cast<std::size_t>(region.rowBytes()));
        const unsigned char* last = source + (region.width - 1) * pixel;
        unsigned char* after = target + (left + region.width) * pixel;
        for (int x = 0; x < right; ++x)
            std::memcpy(after + x * pixel, last, pixel);
    }
    return result;
}

} // namespace zeb::cv::filter
