#pragma once

#include "zeb/core/Containers.h"
#include "zeb/cv/Segment.h"

#include <string>

namespace zeb::core::variant {
class Variant;
}

namespace zeb::cv {

// The ordered defined colour segments a segmenter loads: earlier entries win when
// several accept a pixel. Searches and equality compare mean colours only.
class SegmentList : public zeb::core::List<Segment> {
public:
    using zeb::core::List<Segment>::List;
    SegmentList() = default;
    SegmentList(const SegmentList&) = default;
    SegmentList& operator=(const SegmentList&) = default;
    virtual ~SegmentList() = default;

    bool operator==(const SegmentList& other) const;
    bool operator!=(const SegmentList& other) const { return !(*this == other); }
};

// The text form: one "name;mean colour;colour indices;channel mask" entry per
// segment, joined as a zeb::core::StringList text.
std::string toString(const SegmentList& segments);
// Reads the text form. Entries with fewer than four fields or colour indices of
// another length are left out; a mean colour field that does not start with a
// number throws zeb::core::Exception("Bad conversion").
SegmentList segmentListfromString(const std::string& text);

// The text form of the list a variant holds (an empty list for any other value).
zeb::core::variant::Variant segmentListToString(const zeb::core::variant::Variant& value);
// The list read from the variant's text; throws as segmentListfromString.
zeb::core::variant::Variant stringToSegmentList(const zeb::core::variant::Variant& value);
bool segmentListIsEqual(const zeb::core::variant::Variant& a, const zeb::core::variant::Variant& b);

} // namespace zeb::cv
