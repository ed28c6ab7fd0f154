#include "Comparisons.h"

namespace blocks::test {
namespace {

const std::vector<Case> inequalityCases{
    compare("inequality", "ZEB GmbH Inequality", "ineq", 2, 3, true).reads({in("op1"), in("op2")}),

    // 16777217 has no float: both operands become 16777216.
    compare("inequality of integers beyond float", "ZEB GmbH Inequality", "ineq", 16777217, 16777216, false),
    compare("inequality of doubles alike as floats", "ZEB GmbH Inequality", "ineq", 0.1, 0.1000000001, false),
    compare("inequality with NaN", "ZEB GmbH Inequality", "ineq", doubleNan, 1, true),
    compare("inequality of NaN and NaN", "ZEB GmbH Inequality", "ineq", doubleNan, doubleNan, true),
};

INSTANTIATE_TEST_SUITE_P(Inequality, BlockCase, testing::ValuesIn(inequalityCases), caseName);

} // namespace
} // namespace blocks::test
