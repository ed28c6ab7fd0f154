#pragma once

#include "plugin/simulation/Clock.h"

#include <atomic>
#include <chrono>

namespace orvogen::sim {

// The one clock of a run: the dataflow periods are paced by it and every block
// that measures time reads it, so a test that replaces it knows every time step.
class RunClock : public ::plugin::simulation::Clock {
public:
    // Returns once now() has reached `deadline` (microseconds on this clock);
    // at once for a deadline that has passed.
    virtual void sleepUntil(unsigned long long deadline) = 0;
};

// Real time: microseconds since the clock was made, on the monotonic clock, so
// that a step of the wall clock neither stretches nor skips a period.
class SteadyClock final : public RunClock {
public:
    unsigned long long now() const override;
    void sleepUntil(unsigned long long deadline) override;

private:
    const std::chrono::steady_clock::time_point m_origin = std::chrono::steady_clock::now();
};

// Time that stands still until it is moved: sleeping moves it to the deadline at
// once, so a run on it is as fast as the machine and every period is exactly
// one period long. It starts an hour after its origin, so that a time taken from
// the origin shows.
class ManualClock final : public RunClock {
public:
    unsigned long long now() const override { return m_now.load(); }
    void sleepUntil(unsigned long long deadline) override;
    void advance(std::chrono::microseconds time);

private:
    std::atomic<unsigned long long> m_now{3'600'000'000};
};

} // namespace orvogen::sim
