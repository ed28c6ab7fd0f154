#include "orvogen/sim/RunClock.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;
using orvogen::sim::ManualClock;
using orvogen::sim::SteadyClock;
using orvogen::sim::SuspendableClock;

TEST(ManualClock, SleepingMovesTimeToTheDeadlineAndNeverBack) {
    ManualClock clock;
    const unsigned long long start = clock.now();
    EXPECT_EQ(start, 3'600'000'000ULL);

    clock.sleepUntil(start + 10'000);
    EXPECT_EQ(clock.now(), start + 10'000);
    clock.sleepUntil(start + 5'000);
    EXPECT_EQ(clock.now(), start + 10'000);
    clock.advance(250us);
    EXPECT_EQ(clock.now(), start + 10'250);
}

TEST(SteadyClock, SleepsAtLeastUntilTheDeadline) {
    SteadyClock clock;
    const unsigned long long deadline = clock.now() + 2'000;
    clock.sleepUntil(deadline);
    EXPECT_GE(clock.now(), deadline);
    const unsigned long long after = clock.now();
    // A deadline that has passed returns at once and the count never goes back.
    clock.sleepUntil(0);
    EXPECT_GE(clock.now(), after);
}

TEST(ManualClock, SharedByTwoThreadsKeepsTheLatestDeadline) {
    ManualClock clock;
    const unsigned long long start = clock.now();
    std::thread other([&] {
        for (unsigned long long i = 1; i <= 1000; ++i)
            clock.sleepUntil(start + 2 * i);
    });
    for (unsigned long long i = 1; i <= 1000; ++i)
        clock.sleepUntil(start + 2 * i + 1);
    other.join();
    EXPECT_EQ(clock.now(), start + 2001);
}

// The run's time stands still from the first suspension to the first resume
// and goes on from there; a deadline lies on the run's time.
TEST(SuspendableClock, StandsStillWhileTheRunIsSuspended) {
    const auto source = std::make_shared<ManualClock>();
    SuspendableClock clock(source);
    const unsigned long long start = clock.now();
    EXPECT_EQ(start, source->now());

    source->advance(3ms);
    clock.suspend();
    source->advance(10s);
    clock.suspend();
    EXPECT_EQ(clock.now(), start + 3'000);
    clock.resume();
    clock.resume();
    EXPECT_EQ(clock.now(), start + 3'000);

    clock.sleepUntil(start + 5'000);
    EXPECT_EQ(clock.now(), start + 5'000);
    EXPECT_EQ(source->now(), start + 10'005'000);
}

} // namespace
