#include "Harness.h"

#include <chrono>
#include <cstdint>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const timer = "ZEB GmbH Timer";

std::vector<Value> timed(bool start, bool active, std::uint64_t time) {
    return {state("prevStart", start), state("active", active), out("time", time)};
}

const std::vector<Case> timerCases{
    Case("timer runs from a rising start", timer)
        .given({in("start", false), in("reset", false), state("prevStart", false), state("active", false)})
        .after(5ms)
        .reads({in("start"), in("reset"), state("prevStart"), state("active")})
        .writes(timed(false, false, 0))
        .then()
        .given({in("start", true)})
        .after(5ms)
        .writes(timed(true, true, 0))
        .then()
        .after(10ms)
        .writes(timed(true, true, 10'000))
        .then()
        .given({in("start", false)})
        .after(10ms)
        .writes(timed(false, true, 20'000))
        .then()
        .given({in("start", true)})
        .after(10ms)
        .writes(timed(true, true, 30'000))
        .then()
        .given({in("reset", true)})
        .after(10ms)
        .writes(timed(true, false, 0)),
    Case("timer started and reset in one step stays stopped", timer)
        .given({in("start", true), in("reset", true), state("prevStart", false), state("active", false)})
        .after(5ms)
        .writes(timed(true, false, 0))
        .then()
        .given({in("reset", false)})
        .after(5ms)
        .writes(timed(true, false, 0))
        .then()
        .given({in("start", false)})
        .after(5ms)
        .writes(timed(false, false, 0))
        .then()
        .given({in("start", true)})
        .after(5ms)
        .writes(timed(true, true, 0))
        .then()
        .after(5ms)
        .writes(timed(true, true, 5'000)),
    Case("timer held in reset reads zero", timer)
        .given({in("start", false), in("reset", true), state("prevStart", false), state("active", true)})
        .after(5ms)
        .writes(timed(false, false, 0))
        .then()
        .given({in("start", true)})
        .after(5ms)
        .writes(timed(true, false, 0)),
    Case("timer found running at start measures from the start", timer)
        .atStart({state("prevStart", true), state("active", true)})
        .startWrites({})
        .given({in("start", true), in("reset", false)})
        .after(7ms)
        .writes(timed(true, true, 7'000)),
};

INSTANTIATE_TEST_SUITE_P(Timer, BlockCase, testing::ValuesIn(timerCases), caseName);

} // namespace
} // namespace blocks::test
