#include "Comparisons.h"

namespace blocks::test {
namespace {

const std::vector<Case> greaterCases{
    compare("greater", "ZEB GmbH Greater", "gr", 3, 2, true).reads({in("op1"), in("op2")}),

    // 16777217 has no float: both operands become 16777216.
    compare("greater of integers beyond float", "ZEB GmbH Greater", "gr", 16777217, 16777216, false),
    compare("greater with NaN", "ZEB GmbH Greater", "gr", doubleNan, 1, false),
};

INSTANTIATE_TEST_SUITE_P(Greater, BlockCase, testing::ValuesIn(greaterCases), caseName);

} // namespace
} // namespace blocks::test
