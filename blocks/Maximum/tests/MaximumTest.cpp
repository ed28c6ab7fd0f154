#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> maximumCases{
    Case("maximum takes the larger", "ZEB GmbH Maximum")
        .given({in("a", 1), in("b", 2)})
        .reads({in("a"), in("b")})
        .writes({out("max", 2.0f)}),
    Case("maximum of equal values is a", "ZEB GmbH Maximum")
        .given({in("a", -0.0f), in("b", 0.0f)})
        .writes({out("max", -0.0f)}),
    Case("maximum with NaN b is a", "ZEB GmbH Maximum")
        .given({in("a", 1), in("b", doubleNan)})
        .writes({out("max", 1.0f)}),
};

INSTANTIATE_TEST_SUITE_P(Maximum, BlockCase, testing::ValuesIn(maximumCases), caseName);

} // namespace
} // namespace blocks::test
