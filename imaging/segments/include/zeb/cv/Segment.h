#pragma once

#include "zeb/core/Color.h"
#include "zeb/cv/SegmentColorIndex.h"

#include <cstdint>
#include <string>

namespace zeb::cv {

// A defined colour segment: the kind of colour blob a segmenter looks for. Each
// of the three channels (the first, second and third byte of a pixel) has the set
// of values that belong to the segment; a channel switched off accepts every
// value. (What a segmentation finds is a zeb::core::image::Segment.)
class Segment {
public:
    std::string name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    zeb::core::Color meanColor() const { return m_meanColor; }
    // Leaves the count of sampled colours alone.
    void setMeanColor(const zeb::core::Color& color) { m_meanColor = color; }

    // The set of channel 0, 1 or 2.
    const SegmentColorIndex& colorIndex(unsigned int channel) const { return m_colorIndex[channel]; }

    // Bit c of the channel mask: whether channel c is tested. Bits 8 and up are
    // always clear.
    bool channelUsed(unsigned int bit) const;
    void setChannelUsed(unsigned int bit, bool used);

    // Samples a colour: red joins channel 0, green channel 1, blue channel 2, and
    // the mean colour becomes the running (truncated) mean of the samples.
    void addColor(const zeb::core::Color& color);

    // The pending growth (positive) or shrinking (negative) of a channel's set,
    // in values on each side of each run of members; applyDilation applies all.
    int getDilate(unsigned int channel) const { return m_dilate[channel]; }
    void setDilate(unsigned int channel, int amount) { m_dilate[channel] = amount; }
    void applyDilation();

    // Adds the other segment's values to each channel's set.
    void merge(const Segment& other);

    // Segments are the same segment when their mean colours are equal.
    bool operator==(const Segment& other) const { return m_meanColor == other.m_meanColor; }
    bool operator!=(const Segment& other) const { return !(*this == other); }

    // The three sets' text forms, channel 0 first (192 characters).
    std::string serializeColorIndex() const;
    // False, with nothing changed, unless the text has exactly 192 characters.
    bool loadColorIndex(const std::string& text);
    // The channel mask as a decimal number.
    std::string serializeChannelsUsed() const;
    // The text's leading decimal number (0 without one), keeping bits 0 to 2.
    bool loadChannelsUsed(const std::string& text);

private:
    std::string m_name;
    zeb::core::Color m_meanColor;
    SegmentColorIndex m_colorIndex[3];
    std::int32_t m_dilate[3] = {0, 0, 0};
    std::uint8_t m_channelsUsed = 7;
    std::uint32_t m_colorCount = 0;
};

} // namespace zeb::cv
