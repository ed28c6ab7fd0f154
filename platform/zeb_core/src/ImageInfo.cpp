/*
 * Derives the channel layout of an image from its format and gives display names for formats and
 * their channels. The constructor sets the counts that buffer sizes are computed from, and
 * friendlyName reads a table whose rows must stay in the order of the Format values.
 */
#include "zeb/core/image/ImageInfo.h"

#include <array>
#include <string_view>

namespace zeb::core::image {

namespace {

struct FormatNames {
    std::string_view format;
    std::array<std::string_view, 4> channels;
};

// Indexed by format value.
constexpr std::array<FormatNames, 9> kFormatNames = {{
    {"None", {}},
    {"RGB", {"R", "G", "B"}},
    {"BGR", {"B", "G", "R"}},
    {"BGRA", {"B", "G", "R", "A"}},
    {"Gray", {"Gray"}},
    {"Three-channel", {"1", "2", "3"}},
    {"HSV", {"H", "S", "V"}},
    {"YCbCr", {"Y", "Cb", "Cr"}},
    {"HLS", {"H", "L", "S"}},
}};

} // namespace

ImageInfo::ImageInfo(int width, int height, Format format) : width(width), height(height), format(format) {
    switch (format) {
    case Format::BGRA:
        channels = 4;
        break;
    case Format::Gray:
        channels = 1;
        break;
    case Format::RGB:
    case Format::BGR:
    case Format::ThreeChannel:
    case Format::HSV:
    case Format::YCbCr:
    case Format::HLS:
        channels = 3;
        break;
    default:
        // Formats not listed above leave channels and bytesPerChannel unassigned here.
        return;
    }
    bytesPerChannel = 1;
}

std::string friendlyName(Format format, int channel) {
    const auto index = static_cast<std::size_t>(format);
    if (index >= kFormatNames.size())
        return "Unknown format";
    const FormatNames& names = kFormatNames[index];
    // A negative channel asks for the name of the format itself.
    if (channel < 0)
        return std::string(names.format);
    // Unused slots are empty strings, so channel 3 is "A" for BGRA but "Unknown channel" for RGB.
    if (static_cast<std::size_t>(channel) < names.channels.size() && !names.channels[channel].empty())
        return std::string(names.channels[channel]);
    return "Unknown channel";
}

} // namespace zeb::core::image
