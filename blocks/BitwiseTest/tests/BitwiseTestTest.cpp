#include "IntegerOperations.h"

#include <cstdint>

namespace blocks::test {
namespace {

Case test(const std::string& title, const Variant& bit, const Variant& input, std::int32_t result) {
    return operation(title, "ZEB GmbH Bitwise Test", "bit", bit, "input", input, result);
}

const std::vector<Case> bitwiseTestCases{
    test("bit test of a set bit", 2, 0b100, 1).reads({in("bit"), in("input")}),
    test("bit test of a clear bit", 1, 0b100, 0),
    test("bit test of the sign bit", 31, -1, 1),
    test("bit test of a negative bit tests bit 0", -5, 1, 1),
    test("bit test of a negative bit ignores bit 27", -5, 0x08000000, 0),
    test("bit test beyond the width folds", 33, 0b10, 1),
};

INSTANTIATE_TEST_SUITE_P(BitwiseTest, BlockCase, testing::ValuesIn(bitwiseTestCases), caseName);

} // namespace
} // namespace blocks::test
