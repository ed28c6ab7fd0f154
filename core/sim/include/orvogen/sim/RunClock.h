#pragma once

#include "plugin/simulation/Clock.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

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

// The time of a run, as its periods and blocks go by it: the time of its
// source less the time the run spent suspended. It stands still from a
// suspension to the resume, so the first step after a resume counts only the
// time the run was running, while a period of any length counts in full.
class SuspendableClock final : public RunClock {
public:
    explicit SuspendableClock(std::shared_ptr<RunClock> source);

    unsigned long long now() const override;
    // Sleeps until the deadline on this clock, taken to the source's time
    // with the suspensions so far. One during the sleep does not move its
    // end: the period in which the run was suspended ends early, and the
    // worker waits for the resume at its next state check.
    void sleepUntil(unsigned long long deadline) override;

    // Stops the time; once stopped, again changes nothing.
    void suspend();
    // Lets the time go on from where it stopped; once going, again changes
    // nothing.
    void resume();

private:
    const std::shared_ptr<RunClock> m_source;
    mutable std::mutex m_lock;
    // Microseconds of the source the run spent in its past suspensions.
    unsigned long long m_suspended = 0;
    // The source's time when the present suspension began.
    std::optional<unsigned long long> m_suspendedSince;
};

} // namespace orvogen::sim
