#include "Comparisons.h"

namespace blocks::test {
namespace {

const std::vector<Case> lessCases{
    compare("less", "ZEB GmbH Less", "ls", 1, 2, true).reads({in("op1"), in("op2")}),
    compare("less of equal values", "ZEB GmbH Less", "ls", 2, 2, false),

    // 16777217 has no float: both operands become 16777216.
    compare("less of integers beyond float", "ZEB GmbH Less", "ls", 16777216, 16777217, false),
    compare("less with NaN", "ZEB GmbH Less", "ls", doubleNan, 1, false),
};

INSTANTIATE_TEST_SUITE_P(Less, BlockCase, testing::ValuesIn(lessCases), caseName);

} // namespace
} // namespace blocks::test
