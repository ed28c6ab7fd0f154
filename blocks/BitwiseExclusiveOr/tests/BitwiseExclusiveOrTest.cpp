#include "IntegerOperations.h"

#include <limits>

namespace blocks::test {
namespace {

const std::vector<Case> bitwiseExclusiveOrCases{
    bitwise("exclusive or", "ZEB GmbH Bitwise Exclusive Or", 0b1100, 0b1010, 0b0110)
        .reads({in("op1"), in("op2")}),
    bitwise("exclusive or of equal operands", "ZEB GmbH Bitwise Exclusive Or", -77, -77, 0),

    // The inputs are converted to int32: wider values saturate, reals truncate.
    bitwise("NaN converts to zero", "ZEB GmbH Bitwise Exclusive Or", std::numeric_limits<double>::quiet_NaN(),
            5, 5),
};

INSTANTIATE_TEST_SUITE_P(BitwiseExclusiveOr, BlockCase, testing::ValuesIn(bitwiseExclusiveOrCases), caseName);

} // namespace
} // namespace blocks::test
