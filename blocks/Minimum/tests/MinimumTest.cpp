#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> minimumCases{
    Case("minimum takes the smaller", "ZEB GmbH Minimum")
        .given({in("a", 2), in("b", 1)})
        .reads({in("a"), in("b")})
        .writes({out("min", 1.0f)}),
    Case("minimum of equal values is a", "ZEB GmbH Minimum")
        .given({in("a", -0.0f), in("b", 0.0f)})
        .writes({out("min", -0.0f)}),
    Case("minimum with NaN b is a", "ZEB GmbH Minimum")
        .given({in("a", 1), in("b", doubleNan)})
        .writes({out("min", 1.0f)}),
    Case("minimum with NaN a is NaN", "ZEB GmbH Minimum")
        .given({in("a", doubleNan), in("b", 1)})
        .writes({out("min", floatNan)}),
};

INSTANTIATE_TEST_SUITE_P(Minimum, BlockCase, testing::ValuesIn(minimumCases), caseName);

} // namespace
} // namespace blocks::test
