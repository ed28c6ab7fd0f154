#include "Comparisons.h"

namespace blocks::test {
namespace {

const std::vector<Case> lessEqualCases{
    compare("less equal of equal values", "ZEB GmbH Less Equal", "lseq", 2, 2, true)
        .reads({in("op1"), in("op2")}),
    compare("less equal", "ZEB GmbH Less Equal", "lseq", 3, 2, false),

    // 16777217 has no float: both operands become 16777216.
    compare("less equal of integers beyond float", "ZEB GmbH Less Equal", "lseq", 16777217, 16777216, true),
    compare("less equal with NaN", "ZEB GmbH Less Equal", "lseq", 1, doubleNan, false),
};

INSTANTIATE_TEST_SUITE_P(LessEqual, BlockCase, testing::ValuesIn(lessEqualCases), caseName);

} // namespace
} // namespace blocks::test
