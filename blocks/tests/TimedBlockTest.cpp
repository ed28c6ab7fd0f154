#include "Harness.h"

#include <cstdint>

namespace blocks::test {
namespace {

// Exposes the plug-in stopwatch, which blocks read when their host gives them
// no clock of their own.
struct Stopwatch : plugin::simulation::Unit {
    using Unit::startStopwatch;
};

TEST(TimedBlock, TimesWithThePluginStopwatchByDefault) {
    LoadedBlock block("HNT DeltaT");
    auto* timedBlock = dynamic_cast<blocks::frame::Timed*>(block.unit());
    ASSERT_NE(timedBlock, nullptr);
    timedBlock->setClock(nullptr);
    const unsigned long long before = Stopwatch::startStopwatch();
    block.unit()->start();
    const unsigned long long started = Stopwatch::startStopwatch();
    // Waits for the stopwatch to move on (it is monotonic), without sleeping.
    while (Stopwatch::startStopwatch() == started) {
    }
    block.unit()->step();
    const unsigned long long after = Stopwatch::startStopwatch();
    const std::uint64_t delta = block.host().get(out("delta_t")).toUInt64();
    EXPECT_GE(delta, 1u);
    EXPECT_LE(delta, after - before);
}

} // namespace
} // namespace blocks::test
