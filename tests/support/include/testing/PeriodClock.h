#pragma once

// A run clock for tests that look at a simulation between its periods.

#include "orvogen/sim/RunClock.h"

#include <algorithm>
#include <atomic>
#include <functional>

namespace testing_support {

// Time moves only when a period sleeps, at the end of every period, where
// `atPeriodEnd` (called on the run's thread) looks at the running values.
class PeriodClock : public orvogen::sim::RunClock {
public:
    unsigned long long now() const override { return m_now.load(); }
    void sleepUntil(unsigned long long deadline) override {
        m_now.store(std::max(m_now.load(), deadline));
        atPeriodEnd();
    }

    std::function<void()> atPeriodEnd;

private:
    std::atomic<unsigned long long> m_now{0};
};

} // namespace testing_support
