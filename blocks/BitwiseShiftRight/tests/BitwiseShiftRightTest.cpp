#include "IntegerOperations.h"

namespace blocks::test {
namespace {

const char* const shiftRight = "ZEB GmbH Bitwise Shift Right";

const std::vector<Case> bitwiseShiftRightCases{
    shift("shift right keeps the sign", shiftRight, -8, 1, -4).reads({in("input"), in("shift")}),
    shift("shift right by 31 of a negative number", shiftRight, int32Min, 31, -1),
    shift("shift right of a positive number", shiftRight, 0x40, 3, 8),
    shift("shift right by the width shifts by nothing", shiftRight, -8, 32, -8),
    shift("shift right by the width and one shifts by one", shiftRight, -8, 33, -4),
    shift("shift right by minus one shifts by 31", shiftRight, int32Max, -1, 0),
};

INSTANTIATE_TEST_SUITE_P(BitwiseShiftRight, BlockCase, testing::ValuesIn(bitwiseShiftRightCases), caseName);

} // namespace
} // namespace blocks::test
