/*
 * Replaces samples beyond a limit, or builds a Gray mask of the pixels whose channels all lie
 * within bounds. Both paths take the image's region of interest, refuse unsupported formats with a
 * log line and a null image, create the result and then fill it row by row. The source image is
 * only read, and results have the size of the region, not of the whole image.
 */
#include "zeb/core/image/ImageInfo.h"
#include "zeb/cv/Operations.h"
#include "zeb/cv/detail/Region.h"

#include <algorithm>
#include <array>

namespace zeb::cv {

namespace {

using detail::Region;

unsigned char clampedSample(int value) {
    return static_cast<unsigned char>(std::clamp(value, 0, 255));
}

template <class Replace> Image thresholdWith(const Image& image, Replace replace) {
    const Region region = detail::regionOf(image);
    if (!region.hasByteChannels(1) && !region.hasByteChannels(3)) {
        detail::logLine("zeb::cv::threshold : unsupported image format");
        return Image();
    }
    Image result = detail::sameFormatImage(region, region.width, region.height);
    if (result.isNull())
        return result;
    const int bytes = region.rowBytes();
    // Bytes are treated alike whatever channel they belong to, so a three-channel pixel can change
    // in one channel and keep the other two.
    detail::forEachRow(region, result, [&](const unsigned char* source, unsigned char* target) {
        for (int i = 0; i < bytes; ++i)
            target[i] = replace(source[i]);
    });
    return result;
}

// The bounds of one channel as the mask tests them, and the shift of its samples.
struct ChannelBounds {
    int lower = 0;
    int upper = 255;
    int shift = 0;
};

// The remainder of a negative number is negative in C++, hence the second step: -10 gives -10,
// then 246. A value of 377 gives 121.
int wrapped(int value) {
    return ((value % 256) + 256) % 256;
}

} // namespace

// With threshold 100 and value 0, a sample 99 becomes 0 and a sample 100 stays. A threshold of 0
// or less replaces nothing.
Image thresholdLT(const Image& image, int threshold, int value) {
    const unsigned char limit = clampedSample(threshold);
    const unsigned char replacement = clampedSample(value);
    return thresholdWith(image, [=](unsigned char s) { return s < limit ? replacement : s; });
}

Image thresholdGT(const Image& image, int threshold, int value) {
    const unsigned char limit = clampedSample(threshold);
    const unsigned char replacement = clampedSample(value);
    return thresholdWith(image, [=](unsigned char s) { return s > limit ? replacement : s; });
}

Image inRange(const Image& image, const zeb::core::Vector<int>& lower, const zeb::core::Vector<int>& upper) {
    const Region region = detail::regionOf(image);
    // Both sizes are checked before the bounds are read, because the loop below indexes them once
    // per channel.
    if (lower.size() != region.channels) {
        detail::logLine("zeb::cv::inRange : lower wrong size");
        return Image();
    }
    if (upper.size() != region.channels) {
        detail::logLine("zeb::cv::inRange : upper wrong size");
        return Image();
    }
    const int channels = region.channels;
    if (!region.hasByteChannels(1) && !region.hasByteChannels(3)) {
        detail::logLine("zeb::cv::inRange : unsupported image format");
        return Image();
    }
    // Three channels take bounds from 1 on: a sample 0 counts as 1 anyway.
    const int lowest = channels == 3 ? 1 : 0;
    std::array<ChannelBounds, 3> bounds;
    for (int c = 0; c < channels; ++c)
        bounds[c] = {std::clamp(lower[c], lowest, 255), std::clamp(upper[c], lowest, 255), 0};
    // A hue interval around 0 is tested a half turn further on, where it is whole.
    if (channels == 3 && detail::hasHue(region.format) &&
        (upper[0] > 255 || lower[0] < 0 || lower[0] > upper[0]))
        bounds[0] = {wrapped(lower[0] + 127), wrapped(upper[0] + 127), 127};

    Image mask = detail::newImage(region.width, region.height, zeb::core::image::Format::Gray);
    if (mask.isNull())
        return mask;
    detail::forEachRow(region, mask, [&](const unsigned char* source, unsigned char* target) {
        for (int x = 0; x < region.width; ++x) {
            bool inside = true;
            for (int c = 0; c < channels; ++c) {
                // The shift is applied modulo 256, as it was to the bounds. A hue interval from
                // 250 to 10 is tested as 121 to 137: hue 252 becomes 123 and hue 5 becomes 132,
                // both inside, while hue 100 becomes 227, outside.
                const int sample = std::max((source[x * channels + c] + bounds[c].shift) & 0xFF, 1);
                inside = inside && sample >= bounds[c].lower && sample <= bounds[c].upper;
            }
            target[x] = inside ? 255 : 0;
        }
    });
    return mask;
}

} // namespace zeb::cv
