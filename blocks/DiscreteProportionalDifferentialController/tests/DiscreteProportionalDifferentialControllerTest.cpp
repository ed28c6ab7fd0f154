#include "Harness.h"

#include <chrono>
#include <cstdint>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const pd = "PXR Discrete Proportional Differential Controller";

const std::vector<Case> discreteProportionalDifferentialControllerCases{
    Case("PD first step is proportional only", pd)
        .startWrites({state("value", std::int32_t{0}), state("first_round", true)})
        .given({in("deviation", 2), in("pcoefficient", 3), in("dcoefficient", 0.1)})
        .after(10ms)
        .reads(
            {in("deviation"), in("pcoefficient"), in("dcoefficient"), state("value"), state("first_round")})
        .writes({state("first_round", false), state("value", 2.0f), out("result", 6.0f)})
        .then()
        .given({in("deviation", 4)})
        .after(10ms)
        .writes({state("value", 4.0f), out("result", 32.0f)}),
    Case("PD: a step without time has no differential part and keeps the sample", pd)
        .given({in("deviation", 2), in("pcoefficient", 1), in("dcoefficient", 1)})
        .after(10ms)
        .writes({state("first_round", false), state("value", 2.0f), out("result", 2.0f)})
        .then()
        .given({in("deviation", 3)})
        .after(0s)
        .writes({state("value", 2.0f), out("result", 3.0f)})
        .then()
        .after(500ms)
        .writes({state("value", 3.0f), out("result", 5.0f)}),
    Case("PD with a zero gain and no time writes no NaN", pd)
        .given({in("deviation", 2), in("pcoefficient", 1), in("dcoefficient", 0)})
        .writes({state("first_round", false), state("value", 2.0f), out("result", 2.0f)})
        .then()
        .writes({state("value", 2.0f), out("result", 2.0f)}),
};

INSTANTIATE_TEST_SUITE_P(DiscreteProportionalDifferentialController, BlockCase,
                         testing::ValuesIn(discreteProportionalDifferentialControllerCases), caseName);

} // namespace
} // namespace blocks::test
