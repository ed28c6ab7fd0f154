/*
 * Checks bit operations on 32-bit integers through a table of cases, most of them built by small
 * helpers. The helpers for logic, shifts and bit tests differ only in the input names they fill
 * in; all pass through one function that builds a single-step case with an int32 result. The
 * returned case can still be extended, which is how some rows add the expected reads.
 */
#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

// Only the sign bit is set here, so this is both the result of shifting 1 left by 31 and the lower
// saturation limit.
const std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
// Every bit except the sign bit is set, which makes it the complement of int32Min as well as the
// upper saturation limit.
const std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// One step of a block with two integer inputs and the integer "result".
Case operation(const std::string& title, const std::string& identifier, const std::string& first,
               const Variant& a, const std::string& second, const Variant& b, std::int32_t result) {
    return Case(title, identifier).given({in(first, a), in(second, b)}).writes({out("result", result)});
}

// Title and identifier are both strings, so swapping them still compiles.
Case bitwise(const std::string& title, const std::string& identifier, const Variant& a, const Variant& b,
             std::int32_t result) {
    return operation(title, identifier, "op1", a, "op2", b, result);
}

// Expected results take the count modulo 32: 33 acts as 1, 32 as 0 and -1 as 31.
Case shift(const std::string& title, const std::string& identifier, const Variant& input,
           const Variant& count, std::int32_t result) {
    return operation(title, identifier, "input", input, "shift", count, result);
}

// The result is 1 or 0, not the masked value: bit 2 of 0b100 gives 1, not 4. The bit number comes
// before the tested value.
Case test(const std::string& title, const Variant& bit, const Variant& input, std::int32_t result) {
    return operation(title, "ZEB GmbH Bitwise Test", "bit", bit, "input", input, result);
}

const char* const shiftLeft = "ZEB GmbH Bitwise Shift Left";
const char* const shiftRight = "ZEB GmbH Bitwise Shift Right";

// Shifts and bit tests treat negative numbers differently. A shift by -1 folds to 31, but bit -5
// means bit 0 rather than the folded 27, which the 0x08000000 row (bit 27 alone) pins down.
// Shifting 0x40000001 left by 2 pushes bit 30 out and moves bit 0 to bit 2, leaving 4. Operands
// are converted before the operation, so -2.9 or 0.9 becomes -2 or 0, which is -2.
const std::vector<Case> bitwiseCases{
    bitwise("and", "ZEB GmbH Bitwise And", 0b1100, 0b1010, 0b1000).reads({in("op1"), in("op2")}),
    bitwise("or", "ZEB GmbH Bitwise Or", 0b1100, 0b1010, 0b1110).reads({in("op1"), in("op2")}),
    bitwise("exclusive or", "ZEB GmbH Bitwise Exclusive Or", 0b1100, 0b1010, 0b0110)
        .reads({in("op1"), in("op2")}),
    bitwise("and of equal operands", "ZEB GmbH Bitwise And", -77, -77, -77),
    bitwise("or of equal operands", "ZEB GmbH Bitwise Or", -77, -77, -77),
    bitwise("exclusive or of equal operands", "ZEB GmbH Bitwise Exclusive Or", -77, -77, 0),
    bitwise("and of negative numbers works on two's complement", "ZEB GmbH Bitwise And", -1, int32Min,
            int32Min),
    Case("not of zero", "ZEB GmbH Bitwise Not")
        .given({in("operand", 0)})
        .reads({in("operand")})
        .writes({out("result", std::int32_t{-1})}),
    Case("not of the smallest integer", "ZEB GmbH Bitwise Not")
        .given({in("operand", int32Min)})
        .writes({out("result", int32Max)}),

    // The inputs are converted to int32: wider values saturate, reals truncate.
    bitwise("an unsigned value beyond int32 saturates", "ZEB GmbH Bitwise And",
            std::numeric_limits<std::uint32_t>::max(), -1, int32Max),
    bitwise("a 64-bit value below int32 saturates", "ZEB GmbH Bitwise Or", std::int64_t{-5'000'000'000}, 0,
            int32Min),
    bitwise("reals truncate toward zero", "ZEB GmbH Bitwise Or", -2.9, 0.9, -2),
    bitwise("NaN converts to zero", "ZEB GmbH Bitwise Exclusive Or", std::numeric_limits<double>::quiet_NaN(),
            5, 5),
    bitwise("texts are read as numbers", "ZEB GmbH Bitwise And", "12", "10", 8),

    shift("shift left", shiftLeft, 3, 2, 12).reads({in("input"), in("shift")}),
    shift("shift left into the sign bit", shiftLeft, 1, 31, int32Min),
    shift("shift left loses the bits shifted out", shiftLeft, 0x40000001, 2, 4),
    shift("shift left of a negative number", shiftLeft, -3, 1, -6),
    shift("shift left by the width shifts by nothing", shiftLeft, 5, 32, 5),
    shift("shift left by the width and one shifts by one", shiftLeft, 5, 33, 10),
    shift("shift left by minus one shifts by 31", shiftLeft, 1, -1, int32Min),
    shift("shift right keeps the sign", shiftRight, -8, 1, -4).reads({in("input"), in("shift")}),
    shift("shift right by 31 of a negative number", shiftRight, int32Min, 31, -1),
    shift("shift right of a positive number", shiftRight, 0x40, 3, 8),
    shift("shift right by the width shifts by nothing", shiftRight, -8, 32, -8),
    shift("shift right by the width and one shifts by one", shiftRight, -8, 33, -4),
    shift("shift right by minus one shifts by 31", shiftRight, int32Max, -1, 0),

    test("bit test of a set bit", 2, 0b100, 1).reads({in("bit"), in("input")}),
    test("bit test of a clear bit", 1, 0b100, 0),
    test("bit test of the sign bit", 31, -1, 1),
    test("bit test of a negative bit tests bit 0", -5, 1, 1),
    test("bit test of a negative bit ignores bit 27", -5, 0x08000000, 0),
    test("bit test beyond the width folds", 33, 0b10, 1),
};

// Uses the same BlockCase tests as the other tables; the Bitwise prefix keeps these names apart.
INSTANTIATE_TEST_SUITE_P(Bitwise, BlockCase, testing::ValuesIn(bitwiseCases), caseName);

} // namespace
} // namespace blocks::test
