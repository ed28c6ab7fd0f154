/*
 * Edits and stores the three value sets of a colour segment. Sampling and merging add members at
 * once, while a requested dilation waits in m_dilate until applyDilation works it into the sets.
 * The text functions cut and join the sets' fixed-length forms and read the channel mask
 * leniently.
 */
#include "zeb/cv/Segment.h"

#include "LeadingNumber.h"

#include <cstdlib>

namespace zeb::cv {

namespace {

constexpr unsigned kSegmentChannels = 3;
// Must equal the length of SegmentColorIndex::serialize(): 8 words of 8 digits.
constexpr std::size_t kColorIndexTextSize = 64;

// The values to add to (growing) or remove from (shrinking) a set so that each
// run of members grows or shrinks by `width` values on each side.
SegmentColorIndex dilationMarks(const SegmentColorIndex& set, bool grow, int width) {
    // Marks are collected apart from the set, so that the second pass still sees the original
    // members and growth does not feed on itself. Growing {10, 11} by 2 marks 12 and 13 on the way
    // up, then 9 and 8 on the way down.
    SegmentColorIndex marks;
    const auto pass = [&](int counter, int from, int to, int step) {
        for (int v = from; v != to; v += step) {
            const auto value = static_cast<unsigned char>(v);
            if (set.at(value) == grow) {
                counter = width;
            } else if (counter > 0) {
                marks.set(value, true);
                --counter;
            }
        }
    };
    // Shrinking starts as if a non-member stood before 0, so members at 0 erode;
    // at the upper end nothing is assumed.
    pass(grow ? 0 : width, 0, 256, 1);
    // Shrinking 250 to 255 by 1 removes 250 in the upward pass, but this pass starts with counter
    // 0 and leaves 255 in.
    pass(0, 255, -1, -1);
    return marks;
}

} // namespace

bool Segment::channelUsed(unsigned int bit) const {
    return bit < 8 && ((m_channelsUsed >> bit) & 1u);
}

void Segment::setChannelUsed(unsigned int bit, bool used) {
    if (bit >= 8)
        return;
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    m_channelsUsed = used ? (m_channelsUsed | mask) : (m_channelsUsed & ~mask);
}

void Segment::addColor(const zeb::core::Color& color) {
    m_colorIndex[0].set(static_cast<unsigned char>(color.getRed()), true);
    m_colorIndex[1].set(static_cast<unsigned char>(color.getGreen()), true);
    m_colorIndex[2].set(static_cast<unsigned char>(color.getBlue()), true);
    // With no sample counted yet, the first colour replaces the mean entirely, even one given by
    // setMeanColor. Later, a mean of 10 after two samples and a new 20 give (10 * 2 + 20) / 3 =
    // 13.
    const std::uint64_t n = m_colorCount;
    const auto runningMean = [n](int old, int added) {
        return static_cast<int>((std::uint64_t(old) * n + std::uint64_t(added)) / (n + 1));
    };
    m_meanColor.setRed(runningMean(m_meanColor.getRed(), color.getRed()));
    m_meanColor.setGreen(runningMean(m_meanColor.getGreen(), color.getGreen()));
    m_meanColor.setBlue(runningMean(m_meanColor.getBlue(), color.getBlue()));
    ++m_colorCount;
}

void Segment::applyDilation() {
    for (unsigned c = 0; c < kSegmentChannels; ++c) {
        const int amount = m_dilate[c];
        if (amount == 0)
            continue;
        const bool grow = amount > 0;
        const SegmentColorIndex marks = dilationMarks(m_colorIndex[c], grow, std::abs(amount));
        for (int v = 0; v < 256; ++v) {
            const auto value = static_cast<unsigned char>(v);
            if (marks.at(value))
                m_colorIndex[c].set(value, grow);
        }
        // Cleared so that a second call does not dilate again.
        m_dilate[c] = 0;
    }
}

void Segment::merge(const Segment& other) {
    for (unsigned c = 0; c < kSegmentChannels; ++c)
        m_colorIndex[c].merge(other.m_colorIndex[c]);
}

std::string Segment::serializeColorIndex() const {
    return m_colorIndex[0].serialize() + m_colorIndex[1].serialize() + m_colorIndex[2].serialize();
}

bool Segment::loadColorIndex(const std::string& text) {
    if (text.size() != kSegmentChannels * kColorIndexTextSize)
        return false;
    // The length check above guarantees each set its 64 characters, so these loads cannot fail
    // halfway and leave the sets mixed.
    for (unsigned c = 0; c < kSegmentChannels; ++c)
        m_colorIndex[c].load(text.substr(c * kColorIndexTextSize, kColorIndexTextSize));
    return true;
}

std::string Segment::serializeChannelsUsed() const {
    return std::to_string(int{m_channelsUsed});
}

bool Segment::loadChannelsUsed(const std::string& text) {
    // "5" switches on channels 0 and 2. A text without a number gives 0, which switches all three
    // off.
    m_channelsUsed = static_cast<std::uint8_t>(leadingInteger(text) & 7);
    return true;
}

} // namespace zeb::cv
