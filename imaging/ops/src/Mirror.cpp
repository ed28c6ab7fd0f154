/*
 * Mirrors or transposes an image's region of interest into a new image, for one or three channels
 * of one byte. The three public mirror functions differ just in the axis they pass to mirror,
 * which turns it into two independent choices: which source row to read and whether to reverse its
 * pixels. transpose has its own loop and a result with width and height exchanged. The channel
 * count is a template argument, so the innermost loops have a fixed length.
 */
#include "zeb/cv/Operations.h"
#include "zeb/cv/detail/Region.h"

#include <cstring>

namespace zeb::cv {

namespace {

using detail::Region;

enum class MirrorAxis { Horizontal = 0, Vertical = 1, Both = 2 };

// Whole pixels change places while the channels within each keep their order. Source and target
// must not overlap, as the target is written while the source is still being read.
template <int Channels> void reversePixels(const unsigned char* source, unsigned char* target, int width) {
    const unsigned char* pixel = source + (width - 1) * Channels;
    for (int x = 0; x < width; ++x, pixel -= Channels, target += Channels) {
        for (int c = 0; c < Channels; ++c)
            target[c] = pixel[c];
    }
}

Image mirror(const Image& image, MirrorAxis axis) {
    const Region region = detail::regionOf(image);
    const bool oneChannel = region.hasByteChannels(1);
    if (!oneChannel && !region.hasByteChannels(3)) {
        detail::logLine("zeb::cv::mirror: unsupported image format");
        return Image();
    }
    Image result = detail::sameFormatImage(region, region.width, region.height);
    if (result.isNull())
        return result;
    // Horizontal reverses the order of rows and Vertical the pixels within them; Both sets the two
    // flags, which makes a half turn.
    const bool flipRows = axis != MirrorAxis::Vertical;
    const bool reverseRows = axis != MirrorAxis::Horizontal;
    for (int y = 0; y < region.height; ++y) {
        const unsigned char* source = region.row(flipRows ? region.height - 1 - y : y);
        unsigned char* target = detail::rowOf(result, y);
        if (!reverseRows)
            std::memcpy(target, source, static_cast<std::size_t>(region.rowBytes()));
        else if (oneChannel)
            reversePixels<1>(source, target, region.width);
        else
            reversePixels<3>(source, target, region.width);
    }
    return result;
}

// The result must already have the region's height as its width and the region's width as its
// height, or the writes would leave it.
template <int Channels> void transposePixels(const Region& region, Image& result) {
    unsigned char* target = result.data();
    const int step = result.step();
    for (int y = 0; y < region.height; ++y) {
        const unsigned char* source = region.row(y);
        // Pixel (x, y) goes to row x, column y.
        for (int x = 0; x < region.width; ++x) {
            // With three channels, pixel (5, 2) lands in row 5 at byte 2 * 3 = 6.
            for (int c = 0; c < Channels; ++c)
                target[static_cast<long>(x) * step + y * Channels + c] = source[x * Channels + c];
        }
    }
}

} // namespace

Image mirrorHorizontal(const Image& image) {
    return mirror(image, MirrorAxis::Horizontal);
}
Image mirrorVertical(const Image& image) {
    return mirror(image, MirrorAxis::Vertical);
}
Image mirrorHorizontalAndVertical(const Image& image) {
    return mirror(image, MirrorAxis::Both);
}

Image transpose(const Image& image) {
    const Region region = detail::regionOf(image);
    if (!region.hasByteChannels(1) && !region.hasByteChannels(3))
        return Image();
    Image result = detail::sameFormatImage(region, region.height, region.width);
    if (result.isNull())
        return result;
    if (region.channels == 1)
        transposePixels<1>(region, result);
    else
        transposePixels<3>(region, result);
    return result;
}

} // namespace zeb::cv
