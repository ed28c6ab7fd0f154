#include "orvogen/sim/RunClock.h"

#include <thread>

namespace orvogen::sim {

unsigned long long SteadyClock::now() const {
    const auto elapsed = std::chrono::steady_clock::now() - m_origin;
    return static_cast<unsigned long long>(
        std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

void SteadyClock::sleepUntil(unsigned long long deadline) {
    std::this_thread::sleep_until(m_origin + std::chrono::microseconds(deadline));
}

void ManualClock::sleepUntil(unsigned long long deadline) {
    unsigned long long present = m_now.load();
    while (present < deadline && !m_now.compare_exchange_weak(present, deadline)) {
    }
}

void ManualClock::advance(std::chrono::microseconds time) {
    m_now += static_cast<unsigned long long>(time.count());
}

} // namespace orvogen::sim
