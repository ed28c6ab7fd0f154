#include "Comparisons.h"

namespace blocks::test {
namespace {

const std::vector<Case> greaterEqualCases{
    compare("greater equal", "ZEB GmbH Greater Equal", "greq", 2, 3, false).reads({in("op1"), in("op2")}),

    // 16777217 has no float: both operands become 16777216.
    compare("greater equal of integers beyond float", "ZEB GmbH Greater Equal", "greq", 16777216, 16777217,
            true),
    compare("greater equal with NaN", "ZEB GmbH Greater Equal", "greq", doubleNan, doubleNan, false),
};

INSTANTIATE_TEST_SUITE_P(GreaterEqual, BlockCase, testing::ValuesIn(greaterEqualCases), caseName);

} // namespace
} // namespace blocks::test
