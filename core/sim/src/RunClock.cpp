#include "orvogen/sim/RunClock.h"

#include <thread>
#include <utility>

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

SuspendableClock::SuspendableClock(std::shared_ptr<RunClock> source) : m_source(std::move(source)) {}

unsigned long long SuspendableClock::now() const {
    std::lock_guard lock(m_lock);
    return (m_suspendedSince ? *m_suspendedSince : m_source->now()) - m_suspended;
}

void SuspendableClock::sleepUntil(unsigned long long deadline) {
    unsigned long long suspended = 0;
    {
        std::lock_guard lock(m_lock);
        suspended = m_suspended;
    }
    m_source->sleepUntil(deadline + suspended);
}

void SuspendableClock::suspend() {
    std::lock_guard lock(m_lock);
    if (!m_suspendedSince)
        m_suspendedSince = m_source->now();
}

void SuspendableClock::resume() {
    std::lock_guard lock(m_lock);
    if (!m_suspendedSince)
        return;
    m_suspended += m_source->now() - *m_suspendedSince;
    m_suspendedSince.reset();
}

} // namespace orvogen::sim
