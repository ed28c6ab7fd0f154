#pragma once

// What the library's operations share: the region of interest they work on, the
// images they make, their row loops and their log lines.

#include "zeb/core/image/Image.h"

#include <string_view>

namespace zeb::cv::detail {

// The region of interest of an image as rows of bytes.
struct Region {
    const unsigned char* first = nullptr;
    int step = 0;
    int width = 0;
    int height = 0;
    int channels = 0;
    int bytesPerChannel = 0;
    int pixelBytes = 0;
    zeb::core::image::Format format = zeb::core::image::Format::None;

    const unsigned char* row(int y) const { return first + static_cast<long>(y) * step; }
    int rowBytes() const { return width * pixelBytes; }
    // n channels of one byte each: the layouts the row loops handle.
    bool hasByteChannels(int n) const { return channels == n && bytesPerChannel == 1; }
    bool isEmpty() const { return width <= 0 || height <= 0 || !first; }
};

Region regionOf(const zeb::core::image::Image& image);

// A new image of that geometry: null when width or height is not positive, and
// null with a log line when it is too large to address.
zeb::core::image::Image newImage(const zeb::core::image::ImageInfo& info);
zeb::core::image::Image newImage(int width, int height, zeb::core::image::Format format);
// A new image of that size with the source's channels, sample size and format, so
// that rows written as the source's rows fit whatever the source's info says.
zeb::core::image::Image sameFormatImage(const Region& source, int width, int height);

inline unsigned char* rowOf(zeb::core::image::Image& image, int y) {
    return image.data() + static_cast<long>(y) * image.step();
}

// Calls rowFunction(source row, destination row) for each of the region's rows
// and the same row of the destination.
template <class RowFunction>
void forEachRow(const Region& source, zeb::core::image::Image& destination, RowFunction rowFunction) {
    unsigned char* target = destination.data();
    for (int y = 0; y < source.height; ++y)
        rowFunction(source.row(y), target + static_cast<long>(y) * destination.step());
}

// HSV and HLS, whose channel 0 is a hue that wraps around.
inline bool hasHue(zeb::core::image::Format format) {
    return format == zeb::core::image::Format::HSV || format == zeb::core::image::Format::HLS;
}

// Writes one line to the core log.
void logLine(std::string_view text);

} // namespace zeb::cv::detail
