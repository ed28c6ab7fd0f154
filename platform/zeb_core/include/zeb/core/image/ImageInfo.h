#pragma once

#include <string>

namespace zeb::core::image {

// Pixel formats of 8-bit images; samples are interleaved in the named order.
// ThreeChannel is a further three-channel format that no operation names.
enum class Format {
    None = 0,
    RGB = 1,
    BGR = 2,
    BGRA = 3,
    Gray = 4,
    ThreeChannel = 5,
    HSV = 6,
    YCbCr = 7,
    HLS = 8
};

// The geometry of an image.
struct ImageInfo {
    int width = 0;
    int height = 0;
    int channels = 0;
    int bytesPerChannel = 0;
    Format format = Format::None;

    ImageInfo() = default;
    // Channels and sample size follow from the format: BGRA has 4 channels, Gray 1,
    // the other known formats 3, each of one byte; an unknown format has none.
    ImageInfo(int width, int height, Format format);
    ImageInfo(int width, int height, int channels, int bytesPerChannel, Format format)
        : width(width), height(height), channels(channels), bytesPerChannel(bytesPerChannel), format(format) {
    }

    int bytesPerPixel() const { return channels * bytesPerChannel; }
    bool operator==(const ImageInfo&) const = default;
};

// The display name of a format ("RGB", "Gray" ...) for channel -1, or of one of
// its channels ("R", "Cb" ...) for channel 0 and up.
std::string friendlyName(Format format, int channel);

} // namespace zeb::core::image
