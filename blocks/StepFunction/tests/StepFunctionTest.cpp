#include "Harness.h"

#include <cstdint>

namespace blocks::test {
namespace {

const char* const stepFunction = "ZEB GmbH Step Function";

std::vector<Value> stair(double counter, std::uint32_t steps) {
    return {state("counter", counter), state("intervalCounter", steps), out("ticks", counter)};
}

const std::vector<Case> stepFunctionCases{
    Case("step function climbs every third step", stepFunction)
        .atStart(
            {state("resetOnStart", true), state("counter", 7.0), state("intervalCounter", std::uint32_t{2})})
        .startWrites({state("counter", 0.0), state("intervalCounter", std::uint32_t{0})})
        .given({in("reset", false), in("interval", 3), in("step", 1.5)})
        .reads({state("counter"), state("intervalCounter"), in("reset"), in("interval"), in("step")})
        .writes(stair(0.0, 1))
        .then()
        .writes(stair(0.0, 2))
        .then()
        .writes(stair(1.5, 0))
        .then()
        .writes(stair(1.5, 1))
        .then()
        .writes(stair(1.5, 2))
        .then()
        .writes(stair(3.0, 0))
        .then()
        .given({in("reset", true)})
        .writes(stair(0.0, 0))
        .then()
        .given({in("reset", false)})
        .writes(stair(0.0, 1)),
    Case("step function with an interval of one or zero climbs every step", stepFunction)
        .given({state("counter", 0.0), in("interval", 1), in("step", 2)})
        .writes(stair(2.0, 0))
        .then()
        .given({in("interval", 0)})
        .writes(stair(4.0, 0)),
    Case("step function without reset on start continues", stepFunction)
        .atStart(
            {state("resetOnStart", false), state("counter", 7.0), state("intervalCounter", std::uint32_t{2})})
        .startWrites({})
        .given({in("interval", 3), in("step", 1)})
        .writes(stair(8.0, 0)),
};

INSTANTIATE_TEST_SUITE_P(StepFunction, BlockCase, testing::ValuesIn(stepFunctionCases), caseName);

} // namespace
} // namespace blocks::test
