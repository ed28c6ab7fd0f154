/*
 * Connects segment lists and image addition to the variant system. The small functions unpack
 * variants, call the list's own conversions or comparison and wrap the result; init hands them to
 * the process-wide Converter and Math singletons, which look them up by type.
 */
#include "zeb/core/variant/Converter.h"
#include "zeb/core/variant/Math.h"
#include "zeb/core/variant/Variant.h"
#include "zeb/cv/Init.h"
#include "zeb/cv/Operations.h"
#include "zeb/cv/SegmentList.h"

#include <mutex>

namespace zeb::cv {

using zeb::core::variant::Variant;

Variant segmentListToString(const Variant& value) {
    return Variant(toString(value.get<SegmentList>()));
}

Variant stringToSegmentList(const Variant& value) {
    // A parsing exception passes through to whoever asked for the conversion.
    return Variant(segmentListfromString(value.toString()));
}

bool segmentListIsEqual(const Variant& a, const Variant& b) {
    return a.get<SegmentList>() == b.get<SegmentList>();
}

void init() {
    static std::once_flag registered;
    // Concurrent callers wait here until the registration is finished. Should it throw, the flag
    // stays unset and the next call runs it again.
    std::call_once(registered, [] {
        using zeb::core::variant::Converter;
        using zeb::core::variant::Math;
        Math::singleton().registerBinaryOperator_i(Math::BinaryOperator::Addition,
                                                   typeid(zeb::core::image::Image),
                                                   typeid(zeb::core::image::Image), imageAddition);
        Converter& converter = Converter::singleton();
        converter.registerFriendlyName(typeid(SegmentList), "segmentlist");
        // In both registrations the type produced comes first and the type read second.
        converter.registerConvertFunction(typeid(std::string), typeid(SegmentList), segmentListToString);
        converter.registerConvertFunction(typeid(SegmentList), typeid(std::string), stringToSegmentList);
        Math::singleton().registerCompare_i(Math::CompareOperator::Equal, typeid(SegmentList),
                                            typeid(SegmentList), segmentListIsEqual);
    });
}

} // namespace zeb::cv
