#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> absoluteValueCases{
    Case("absolute value clears the sign", "ZEB GmbH Absolute Value")
        .given({in("in", -2.5)})
        .reads({in("in")})
        .writes({out("abs", 2.5f)}),
    Case("absolute value of minus zero is plus zero", "ZEB GmbH Absolute Value")
        .given({in("in", -0.0)})
        .writes({out("abs", 0.0f)}),
};

INSTANTIATE_TEST_SUITE_P(AbsoluteValue, BlockCase, testing::ValuesIn(absoluteValueCases), caseName);

} // namespace
} // namespace blocks::test
