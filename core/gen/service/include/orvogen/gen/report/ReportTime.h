#pragma once

#include <ctime>
#include <string>

namespace orvogen::gen::report {

// The local time of `when`. Throws std::runtime_error "could not convert
// calendar time to local time" when the C library cannot give it.
std::tm localTimeOf(std::time_t when);

// The time as the report writes it, "2012-Feb-03 14:05:09": the month's
// English abbreviation whatever the locale, so that readers elsewhere parse it.
std::string reportTimeText(const std::tm& time);

} // namespace orvogen::gen::report
