#include "IntegerOperations.h"

#include <cstdint>

namespace blocks::test {
namespace {

const std::vector<Case> bitwiseOrCases{
    bitwise("or", "ZEB GmbH Bitwise Or", 0b1100, 0b1010, 0b1110).reads({in("op1"), in("op2")}),
    bitwise("or of equal operands", "ZEB GmbH Bitwise Or", -77, -77, -77),

    // The inputs are converted to int32: wider values saturate, reals truncate.
    bitwise("a 64-bit value below int32 saturates", "ZEB GmbH Bitwise Or", std::int64_t{-5'000'000'000}, 0,
            int32Min),
    bitwise("reals truncate toward zero", "ZEB GmbH Bitwise Or", -2.9, 0.9, -2),
};

INSTANTIATE_TEST_SUITE_P(BitwiseOr, BlockCase, testing::ValuesIn(bitwiseOrCases), caseName);

} // namespace
} // namespace blocks::test
