#include "IntegerOperations.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

const std::vector<Case> bitwiseAndCases{
    bitwise("and", "ZEB GmbH Bitwise And", 0b1100, 0b1010, 0b1000).reads({in("op1"), in("op2")}),
    bitwise("and of equal operands", "ZEB GmbH Bitwise And", -77, -77, -77),
    bitwise("and of negative numbers works on two's complement", "ZEB GmbH Bitwise And", -1, int32Min,
            int32Min),

    // The inputs are converted to int32: wider values saturate, reals truncate.
    bitwise("an unsigned value beyond int32 saturates", "ZEB GmbH Bitwise And",
            std::numeric_limits<std::uint32_t>::max(), -1, int32Max),
    bitwise("texts are read as numbers", "ZEB GmbH Bitwise And", "12", "10", 8),
};

INSTANTIATE_TEST_SUITE_P(BitwiseAnd, BlockCase, testing::ValuesIn(bitwiseAndCases), caseName);

} // namespace
} // namespace blocks::test
