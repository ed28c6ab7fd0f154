#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

namespace util {

// A point in time (seconds since 1970-01-01 00:00:00 UTC) or a length of
// time: whole seconds and nanoseconds, with 0 <= nanoseconds < 1 s. The
// seconds are 64 bits wide, so points after 2038 stay correct.
class XTime {
public:
    // The current UTC time, to the microsecond.
    XTime();
    explicit XTime(unsigned int milliseconds);
    // A negative value gives negative seconds and non-negative nanoseconds.
    explicit XTime(double seconds);

    auto operator<=>(const XTime& other) const = default;

    XTime& operator+=(const XTime& other);
    XTime& operator-=(const XTime& other);

    // The seconds in two's complement; the nanoseconds widened with their sign.
    unsigned long long getSec() const;
    unsigned long long getNanoSec() const;
    double toSeconds() const;
    // The point in time, with the nanoseconds rounded to the nearest microsecond.
    std::chrono::sys_time<std::chrono::microseconds> toTimePoint() const;

private:
    std::int64_t m_sec = 0;
    std::int32_t m_nsec = 0;
};

} // namespace util
