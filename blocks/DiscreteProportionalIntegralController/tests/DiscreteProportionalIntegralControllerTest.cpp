#include "Harness.h"

#include <chrono>
#include <cstdint>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const piController = "PXR Discrete Proportional Integral Controller";

const std::vector<Case> discreteProportionalIntegralControllerCases{
    Case("PI integrates from the first step on", piController)
        .startWrites({state("value", std::int32_t{0})})
        .given({in("deviation", 2), in("pcoefficient", 1), in("icoefficient", 0.5)})
        .after(10ms)
        .reads({in("deviation"), in("pcoefficient"), in("icoefficient"), state("value")})
        .writes({state("value", 2.0f), out("result", 2.01f)}),
    Case("PI: a step twice as long doubles the integral part", piController)
        .given({in("deviation", 1), in("pcoefficient", 0), in("icoefficient", 100)})
        .after(10ms)
        .writes({state("value", 1.0f), out("result", 1.0f)})
        .then()
        .given({in("deviation", 0)})
        .after(20ms)
        .writes({state("value", 1.0f), out("result", 2.0f)}),
    Case("PI: a step of many seconds counts in full", piController)
        .given({in("deviation", 1), in("pcoefficient", 0), in("icoefficient", 1)})
        .after(10ms)
        .writes({state("value", 1.0f), out("result", 0.01f)})
        .then()
        .given({in("deviation", 0)})
        .after(30s)
        .writes({state("value", 1.0f), out("result", 30.0f)}),
};

INSTANTIATE_TEST_SUITE_P(DiscreteProportionalIntegralController, BlockCase,
                         testing::ValuesIn(discreteProportionalIntegralControllerCases), caseName);

} // namespace
} // namespace blocks::test
