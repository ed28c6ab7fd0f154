#include "Harness.h"

#include <chrono>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const p = "PXR Discrete Proportional Controller";

const std::vector<Case> discreteProportionalControllerCases{
    Case("P controller", p)
        .given({in("deviation", 2), in("pcoefficient", 3)})
        .reads({in("deviation"), in("pcoefficient")})
        .writes({out("result", 6.0f)})
        .after(1s)
        .then()
        .writes({out("result", 6.0f)})
        .after(0s),
    Case("P controller rounds the product to single precision", p)
        .given({in("deviation", 0.1), in("pcoefficient", 3)})
        .writes({out("result", static_cast<float>(0.1f * 3.0))}),
};

INSTANTIATE_TEST_SUITE_P(DiscreteProportionalController, BlockCase,
                         testing::ValuesIn(discreteProportionalControllerCases), caseName);

} // namespace
} // namespace blocks::test
