/*
 * Holds a time as whole seconds plus nanoseconds, made from the system clock, milliseconds or
 * floating-point seconds, and gives it back as numbers or a time point. The arithmetic relies on
 * m_nsec staying within 0 to 999999999, so constructors and operators carry into or borrow from
 * m_sec; a time before zero has negative seconds and a fraction that still counts upwards.
 */
#include "util/XTime.h"

#include <cmath>

namespace util {

namespace {

constexpr std::int32_t nanosecondsPerSecond = 1000000000;

} // namespace

XTime::XTime() {
    using namespace std::chrono;
    const sys_time<microseconds> now = floor<microseconds>(system_clock::now());
    const sys_seconds second = floor<seconds>(now);
    m_sec = second.time_since_epoch().count();
    m_nsec = static_cast<std::int32_t>(duration_cast<nanoseconds>(now - second).count());
}

XTime::XTime(unsigned int milliseconds)
    : m_sec(milliseconds / 1000), m_nsec(static_cast<std::int32_t>(milliseconds % 1000) * 1000000) {}

// Floor rather than truncation keeps the fraction from going negative: -0.25 becomes -1 s and
// 750000000 ns.
XTime::XTime(double seconds) : m_sec(static_cast<std::int64_t>(std::floor(seconds))) {
    m_nsec = static_cast<std::int32_t>((seconds - static_cast<double>(m_sec)) * 1000.0 * 1000.0 * 1000.0);
    // A fraction just below one second can round up to a whole second.
    if (m_nsec >= nanosecondsPerSecond) {
        ++m_sec;
        m_nsec -= nanosecondsPerSecond;
    }
}

XTime& XTime::operator+=(const XTime& other) {
    const std::int64_t sum = static_cast<std::int64_t>(m_nsec) + other.m_nsec;
    m_sec += other.m_sec + sum / nanosecondsPerSecond;
    m_nsec = static_cast<std::int32_t>(sum % nanosecondsPerSecond);
    return *this;
}

XTime& XTime::operator-=(const XTime& other) {
    m_sec -= other.m_sec;
    // Borrows one second when the fraction is too small: 5.2 s minus 3.7 s gives 1 s and 200000000
    // - 700000000 + 1000000000 = 500000000 ns.
    if (other.m_nsec > m_nsec) {
        --m_sec;
        m_nsec = m_nsec - other.m_nsec + nanosecondsPerSecond;
    } else {
        m_nsec -= other.m_nsec;
    }
    return *this;
}

unsigned long long XTime::getSec() const { return static_cast<unsigned long long>(m_sec); }

unsigned long long XTime::getNanoSec() const {
    return static_cast<unsigned long long>(static_cast<std::int64_t>(m_nsec));
}

double XTime::toSeconds() const {
    return static_cast<double>(m_sec) + static_cast<double>(m_nsec) / nanosecondsPerSecond;
}

std::chrono::sys_time<std::chrono::microseconds> XTime::toTimePoint() const {
    using namespace std::chrono;
    // Rounds to the nearest microsecond; 999999600 ns becomes 1000000 microseconds, a full second
    // that the addition carries.
    return sys_seconds(seconds(m_sec)) + microseconds((m_nsec + 500) / 1000);
}

} // namespace util
