/*
 * Checks arithmetic and comparison of Variants through the shared Math object, mostly from tables.
 * An arithmetic row goes through apply, which picks the Math call, and the result is compared by
 * type name and text. A comparison row is put to all six comparison calls and their answers must
 * agree with one expected order. Refusals show in the ok flag and, for arithmetic, also in an
 * empty result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "zeb/core/variant/Math.h"

using zeb::core::memory::ByteArray;
using zeb::core::variant::Math;
using zeb::core::variant::Variant;

namespace {

enum class Op { Add, Sub, Mul, Div, Mod };

struct ArithmeticCase {
    Variant a;
    Op op;
    Variant b;
    const char* type;  // result type; null when refused
    const char* value; // result as text
};

Variant apply(Op op, const Variant& a, const Variant& b, bool* ok) {
    const Math& m = Math::singleton();
    switch (op) {
    case Op::Add:
        return m.addition(a, b, ok);
    case Op::Sub:
        return m.subtraction(a, b, ok);
    case Op::Mul:
        return m.multiplication(a, b, ok);
    case Op::Div:
        return m.division(a, b, ok);
    case Op::Mod:
        // Mod is served by the return after the switch, so the function returns a value on every
        // path.
        break;
    }
    return m.modulo(a, b, ok);
}

// GoogleTest finds this overload by argument-dependent lookup and prints the row with it when a
// case fails. The operation appears as its position in Op, from 0 for Add to 4 for Mod.
void PrintTo(const ArithmeticCase& c, std::ostream* os) {
    *os << c.a.typeName() << " " << c.a.toString() << " op" << static_cast<int>(c.op) << " " << c.b.typeName() << " "
        << c.b.toString();
}

class Arithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(Arithmetic, GivesTheDocumentedTypeAndValue) {
    const ArithmeticCase& c = GetParam();
    // The flag starts as the opposite of the expected outcome, so a call that leaves it untouched
    // fails the next check.
    bool ok = c.type == nullptr;
    Variant result = apply(c.op, c.a, c.b, &ok);
    EXPECT_EQ(ok, c.type != nullptr);
    if (!c.type) {
        EXPECT_TRUE(result.isEmpty());
        // A refused row has null for both type and value, so it must not reach the comparisons
        // below.
        return;
    }
    EXPECT_EQ(result.typeName(), c.type);
    EXPECT_EQ(result.toString(), c.value);
}

// Its negation, 2^63, does not fit in 64 signed bits, so plain C++ division by -1 would be
// undefined; the table expects the wrapped quotient and remainder 0.
constexpr auto smallestInt64 = std::numeric_limits<std::int64_t>::min();

// Equal integer types keep their type and wrap: int8 100 + 100 is 200, less 256 gives -56. Mixed
// signs take a signed type wide enough for both, so int8 with uint8 gives int16, but int64 with
// uint64 stays int64. Integer division truncates toward zero: -7 / 2 is -3 with remainder -1. An
// integer zero divisor is refused, while one floating operand is enough to get inf or nan instead.
// Strings, empty values and byte arrays are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, Arithmetic,
    ::testing::Values(
        ArithmeticCase{Variant(2), Op::Add, Variant(3), "int32", "5"},
        ArithmeticCase{Variant(std::int8_t{100}), Op::Add, Variant(std::int8_t{100}), "int8", "-56"},
        ArithmeticCase{Variant(std::int8_t{1}), Op::Add, Variant(std::int16_t{2}), "int16", "3"},
        ArithmeticCase{Variant(std::uint8_t{1}), Op::Sub, Variant(std::uint8_t{2}), "uint8", "255"},
        ArithmeticCase{Variant(std::int8_t{-1}), Op::Add, Variant(std::uint8_t{255}), "int16", "254"},
        ArithmeticCase{Variant(std::int32_t{-1}), Op::Add, Variant(std::uint16_t{1}), "int32", "0"},
        ArithmeticCase{Variant(std::int16_t{-1}), Op::Mul, Variant(std::uint32_t{3}), "int64", "-3"},
        ArithmeticCase{Variant(std::int64_t{-1}), Op::Add, Variant(std::uint64_t{2}), "int64", "1"},
        ArithmeticCase{Variant(true), Op::Add, Variant(true), "uint8", "2"},
        ArithmeticCase{Variant(1), Op::Add, Variant(0.5f), "float", "1.5"},
        ArithmeticCase{Variant(0.5f), Op::Add, Variant(0.25), "double", "0.75"},
        ArithmeticCase{Variant(7), Op::Div, Variant(2), "int32", "3"},
        ArithmeticCase{Variant(-7), Op::Div, Variant(2), "int32", "-3"},
        ArithmeticCase{Variant(-7), Op::Mod, Variant(2), "int32", "-1"},
        ArithmeticCase{Variant(7), Op::Mod, Variant(-2), "int32", "1"},
        ArithmeticCase{Variant(std::int8_t{-128}), Op::Div, Variant(std::int8_t{-1}), "int8", "-128"},
        ArithmeticCase{Variant(smallestInt64), Op::Div, Variant(std::int64_t{-1}), "int64", "-9223372036854775808"},
        ArithmeticCase{Variant(smallestInt64), Op::Mod, Variant(std::int64_t{-1}), "int64", "0"},
        ArithmeticCase{Variant(7), Op::Div, Variant(0), nullptr, nullptr},
        ArithmeticCase{Variant(7u), Op::Mod, Variant(0u), nullptr, nullptr},
        ArithmeticCase{Variant(1.0), Op::Div, Variant(0), "double", "inf"},
        ArithmeticCase{Variant(-1.0f), Op::Div, Variant(0.0f), "float", "-inf"},
        ArithmeticCase{Variant(0.0), Op::Div, Variant(0.0), "double", "nan"},
        ArithmeticCase{Variant(7.5), Op::Mod, Variant(2), "double", "1.5"},
        ArithmeticCase{Variant("1"), Op::Add, Variant(1), nullptr, nullptr},
        ArithmeticCase{Variant(), Op::Add, Variant(1), nullptr, nullptr},
        ArithmeticCase{Variant(ByteArray(1, 1)), Op::Mul, Variant(1), nullptr, nullptr}));

struct ComparisonCase {
    Variant a;
    Variant b;
    // Kept apart from order because values without an order can still be equal, as two empty
    // Variants are.
    bool equal;
    int order; // -1, 0, 1; 2 for unordered numbers (NaN); 3 for pairs without an order
};

void PrintTo(const ComparisonCase& c, std::ostream* os) {
    *os << c.a.typeName() << " " << c.a.toString() << " vs " << c.b.typeName() << " " << c.b.toString();
}

class Comparison : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(Comparison, ComparesByMathematicalValue) {
    const ComparisonCase& c = GetParam();
    const Math& m = Math::singleton();
    bool ok = false;
    EXPECT_EQ(m.isEqual(c.a, c.b, &ok), c.equal);
    EXPECT_TRUE(ok);
    EXPECT_EQ(m.isNotEqual(c.a, c.b), !c.equal);

    // Unordered numbers (2) and pairs without an order (3) both make all four order calls answer
    // false; only the flag tells them apart, staying true for NaN.
    bool ordered = c.order != 3;
    EXPECT_EQ(m.isLess(c.a, c.b, &ok), c.order == -1);
    EXPECT_EQ(ok, ordered);
    EXPECT_EQ(m.isLessEqual(c.a, c.b, &ok), c.order == -1 || c.order == 0);
    EXPECT_EQ(m.isGreater(c.a, c.b, &ok), c.order == 1);
    EXPECT_EQ(m.isGreaterEqual(c.a, c.b, &ok), c.order == 1 || c.order == 0);
    EXPECT_EQ(ok, ordered);
}

// Mixed numbers are compared without converting one side to the other's type: as uint64 the int8
// -1 would become the largest value, yet it must be less than 0. The float 0.1f is slightly above
// the double 0.1, hence order 1. A string and a number are plainly unequal, with a true flag, but
// have no order. Byte arrays are equal by content and have no order either.
INSTANTIATE_TEST_SUITE_P(
    Table, Comparison,
    ::testing::Values(ComparisonCase{Variant(3), Variant(3.0), true, 0},
                      ComparisonCase{Variant(std::int8_t{-1}), Variant(std::uint64_t{0}), false, -1},
                      ComparisonCase{Variant(std::numeric_limits<std::uint64_t>::max()), Variant(std::int64_t{-1}),
                                     false, 1},
                      // 2^53 + 1 is not a double: the integer is greater than the double 2^53.
                      ComparisonCase{Variant(std::int64_t{9007199254740993}), Variant(9007199254740992.0), false, 1},
                      ComparisonCase{Variant(0.1f), Variant(0.1), false, 1},
                      ComparisonCase{Variant(true), Variant(1), true, 0},
                      ComparisonCase{Variant(false), Variant(0.5), false, -1},
                      ComparisonCase{Variant(std::nan("")), Variant(std::nan("")), false, 2},
                      ComparisonCase{Variant(1), Variant(std::nan("")), false, 2},
                      ComparisonCase{Variant(0.5f), Variant(0.25f), false, 1},
                      ComparisonCase{Variant(-0.0), Variant(0.0), true, 0},
                      ComparisonCase{Variant(std::nanf("")), Variant(1.0f), false, 2},
                      ComparisonCase{Variant("abc"), Variant("abd"), false, -1},
                      ComparisonCase{Variant("x"), Variant("x"), true, 0},
                      ComparisonCase{Variant("3"), Variant(3), false, 3}, ComparisonCase{Variant(), Variant(), true, 3},
                      ComparisonCase{Variant(), Variant(0), false, 3},
                      ComparisonCase{Variant(ByteArray("ab", 2)), Variant(ByteArray("ab", 2)), true, 3},
                      ComparisonCase{Variant(ByteArray("ab", 2)), Variant(ByteArray("ac", 2)), false, 3}));

// Both pairs are (1, 2), yet only the copy equals the original: the contents of a type without a
// registered comparison do not count.
TEST(MathOtherTypes, AreEqualOnlyToTheSameWrite) {
    Variant held(std::make_pair(1, 2));
    Variant copy = held;
    Variant other(std::make_pair(1, 2));
    EXPECT_TRUE(Math::singleton().isEqual(held, copy));
    EXPECT_FALSE(Math::singleton().isEqual(held, other));
}

} // namespace
