#include "IntegerOperations.h"

namespace blocks::test {
namespace {

const char* const shiftLeft = "ZEB GmbH Bitwise Shift Left";

const std::vector<Case> bitwiseShiftLeftCases{
    shift("shift left", shiftLeft, 3, 2, 12).reads({in("input"), in("shift")}),
    shift("shift left into the sign bit", shiftLeft, 1, 31, int32Min),
    shift("shift left loses the bits shifted out", shiftLeft, 0x40000001, 2, 4),
    shift("shift left of a negative number", shiftLeft, -3, 1, -6),
    shift("shift left by the width shifts by nothing", shiftLeft, 5, 32, 5),
    shift("shift left by the width and one shifts by one", shiftLeft, 5, 33, 10),
    shift("shift left by minus one shifts by 31", shiftLeft, 1, -1, int32Min),
};

INSTANTIATE_TEST_SUITE_P(BitwiseShiftLeft, BlockCase, testing::ValuesIn(bitwiseShiftLeftCases), caseName);

} // namespace
} // namespace blocks::test
