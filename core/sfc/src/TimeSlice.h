#pragma once

#include "util/XTime.h"

#include <cstdint>

namespace orvogen::sfc {

// The time of the two parts a project file stores: whole seconds (two's
// complement) and nanoseconds. Every part is added as a double that holds it
// without rounding, so the time reads back bit for bit.
inline util::XTime timeSlice(std::uint64_t seconds, std::int32_t nanoseconds) {
    constexpr std::int64_t half = std::int64_t(1) << 32;
    const auto signedSeconds = static_cast<std::int64_t>(seconds);
    util::XTime time(static_cast<double>(signedSeconds / half) * static_cast<double>(half));
    time += util::XTime(static_cast<double>(signedSeconds % half));
    // Half a nanosecond more, so that the conversion back truncates to the count.
    time += util::XTime((static_cast<double>(nanoseconds) + 0.5) / 1e9);
    return time;
}

} // namespace orvogen::sfc
