/*
 * Compares segment lists and converts them to and from text, one string list item per segment.
 * Writing and reading must agree on the order of the four fields: name, mean colour, colour
 * indices, channel mask.
 */
#include "zeb/cv/SegmentList.h"

#include "LeadingNumber.h"
#include "zeb/core/Exception.h"
#include "zeb/core/StringList.h"

namespace zeb::cv {

namespace {

constexpr std::size_t kSegmentFieldCount = 4;

std::string segmentText(const Segment& segment) {
    return segment.name() + ";" + std::to_string(segment.meanColor().value()) + ";" +
           segment.serializeColorIndex() + ";" + segment.serializeChannelsUsed();
}

} // namespace

bool SegmentList::operator==(const SegmentList& other) const {
    if (size() != other.size())
        return false;
    // Position counts: the same colours in another order make a different list.
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i).meanColor() != other.at(i).meanColor())
            return false;
    }
    return true;
}

std::string toString(const SegmentList& segments) {
    zeb::core::StringList texts;
    for (const Segment& segment : segments)
        texts << segmentText(segment);
    return texts.toString();
}

SegmentList segmentListfromString(const std::string& text) {
    SegmentList segments;
    for (const std::string& item : zeb::core::StringList::fromString(text)) {
        const zeb::core::StringList fields = zeb::core::split(item, ';');
        if (fields.size() < kSegmentFieldCount)
            continue;
        Segment segment;
        segment.setName(fields[0]);
        // The colour is read before the indices, so an entry with both fields bad throws instead
        // of being skipped. The exception also discards the segments read so far.
        const std::optional<std::uint32_t> color = leadingUnsigned32(fields[1]);
        if (!color)
            throw zeb::core::Exception("Bad conversion");
        segment.setMeanColor(zeb::core::Color(*color));
        if (!segment.loadColorIndex(fields[2]))
            continue;
        // Its result needs no check: any text yields a mask, and loadChannelsUsed returns true.
        segment.loadChannelsUsed(fields[3]);
        segments.append(segment);
    }
    return segments;
}

} // namespace zeb::cv
