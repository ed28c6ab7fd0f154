#include "orvogen/gen/report/ReportTime.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace orvogen::gen::report {

std::tm localTimeOf(std::time_t when) {
    std::tm local{};
    if (!localtime_r(&when, &local))
        throw std::runtime_error("could not convert calendar time to local time");
    return local;
}

std::string reportTimeText(const std::tm& time) {
    static const std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[72];
    std::snprintf(text, sizeof text, "%04d-%s-%02d %02d:%02d:%02d", time.tm_year + 1900,
                  months.at(static_cast<std::size_t>(time.tm_mon)), time.tm_mday, time.tm_hour, time.tm_min,
                  time.tm_sec);
    return text;
}

} // namespace orvogen::gen::report
