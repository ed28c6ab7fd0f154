#include "zeb/cv/Operations.h"
#include "zeb/cv/detail/Region.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zeb::cv {

namespace {

using detail::Region;

struct ChannelRange {
    std::array<int, 4> min{255, 255, 255, 255};
    std::array<int, 4> max{0, 0, 0, 0};
};

// `offset` shifts every sample of channel 0 by that much modulo 256 first.
ChannelRange channelRange(const Region& region, int channels, int offset) {
    ChannelRange range;
    for (int y = 0; y < region.height; ++y) {
        const unsigned char* pixel = region.row(y);
        for (int x = 0; x < region.width; ++x, pixel += region.pixelBytes) {
            for (int c = 0; c < channels; ++c) {
                const int sample = c == 0 ? (pixel[0] + offset) & 0xFF : pixel[c];
                range.min[c] = std::min(range.min[c], sample);
                range.max[c] = std::max(range.max[c], sample);
            }
        }
    }
    return range;
}

// Gray has one channel; every other image is measured in its first three
// (a BGRA image in B, G and R, pixel by pixel of four bytes).
int measuredChannels(const Region& region) {
    return region.format == zeb::core::image::Format::Gray ? 1 : 3;
}

} // namespace

void minmax(const Image& image, zeb::core::Vector<int>& min, zeb::core::Vector<int>& max) {
    const Region region = detail::regionOf(image);
    const int channels = measuredChannels(region);
    min.resize(channels);
    max.resize(channels);
    std::fill(min.begin(), min.end(), 0);
    std::fill(max.begin(), max.end(), 0);
    if (region.isEmpty() || region.pixelBytes < channels)
        return;
    const ChannelRange range = channelRange(region, channels, 0);
    for (int c = 0; c < channels; ++c) {
        min[c] = range.min[c];
        max[c] = range.max[c];
    }
    // A hue cluster around 0 spans nearly the whole range; measured a half turn
    // further on it is compact, and turned back its minimum lies above its maximum.
    if (detail::hasHue(region.format) && max[0] - min[0] > 128) {
        const ChannelRange turned = channelRange(region, 1, 127);
        min[0] = (turned.min[0] + 129) & 0xFF;
        max[0] = (turned.max[0] + 129) & 0xFF;
    }
}

zeb::core::Vector<unsigned char> mean(const Image& image) {
    const Region region = detail::regionOf(image);
    const int channels = measuredChannels(region);
    zeb::core::Vector<unsigned char> result(channels, 0);
    if (region.isEmpty() || region.pixelBytes < channels)
        return result;
    std::array<std::uint64_t, 4> sums{};
    for (int y = 0; y < region.height; ++y) {
        const unsigned char* pixel = region.row(y);
        for (int x = 0; x < region.width; ++x, pixel += region.pixelBytes) {
            for (int c = 0; c < channels; ++c)
                sums[c] += pixel[c];
        }
    }
    const std::uint64_t count = std::uint64_t(region.width) * std::uint64_t(region.height);
    for (int c = 0; c < channels; ++c)
        result[c] = static_cast<unsigned char>(sums[c] / count);
    return result;
}

} // namespace zeb::cv
