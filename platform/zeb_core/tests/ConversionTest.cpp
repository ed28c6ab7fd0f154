/*
 * Pins down the rules by which values change type. A table of cases runs through
 * Converter::convert by target name, and separate tests cover the typed conversions, the shortcuts
 * of Variant and the sorting of type names. The rules separate three outcomes: an exact or
 * accepted result with the flag true, a saturated result with the flag false, and a refusal that
 * gives an empty value with the flag false. The typed conversions of Converter only ever clear the
 * flag, while those of Variant set it either way, so the starting value of each flag matters.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "zeb/core/variant/Converter.h"

using zeb::core::memory::ByteArray;
using zeb::core::variant::Converter;
using zeb::core::variant::Variant;

namespace {

// One row of the table. A false flag does not by itself mean that there is no result: 300 to int8
// expects 127 and false, while "abc" to int32 expects nothing and false.
struct ConversionCase {
    const char* label;
    Variant input;
    // The type name as given to convert, which is also the name the result must report.
    const char* target;
    std::optional<Variant> expected; // nothing: the conversion is refused
    bool ok;
};

// GoogleTest finds this by its name and argument types and prints the label for a failing case,
// instead of the raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.label; }

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

// Runs once for each row of the table below.
TEST_P(Conversion, FollowsTheValueRules) {
    const ConversionCase& c = GetParam();
    // Starts as true so that a success that leaves the flag untouched still reads as a success.
    bool ok = true;
    Variant result = Converter::singleton().convert(c.input, c.target, &ok);
    EXPECT_EQ(ok, c.ok);
    // A refused conversion must give an empty value, not a zero of the target type. There is
    // nothing further to compare then, so the test ends here.
    if (!c.expected) {
        EXPECT_TRUE(result.isEmpty()) << result.toString();
        return;
    }
    // The type is checked on its own because the text does not show it: an int16 300 and an int32
    // 300 both read "300".
    EXPECT_EQ(result.typeName(), c.target);
    // Comparing the texts lets one assertion serve numbers, booleans, strings and byte arrays
    // alike.
    EXPECT_EQ(result.toString(), c.expected->toString());
}

constexpr auto i64min = std::numeric_limits<std::int64_t>::min();
// Has to be a constant expression: std::uint64_t{i64max} in the table is a braced conversion from
// a signed type, which compiles only because the value is known to fit.
constexpr auto i64max = std::numeric_limits<std::int64_t>::max();
// This value, 2^64 - 1, has no exact double. It rounds to 2^64, and the table accepts that as a
// success.
constexpr auto u64max = std::numeric_limits<std::uint64_t>::max();

// Truncation comes before the range check: 127.99 to int8 is 127 and fits, while 128.0 saturates
// with the flag false; likewise -0.5 fits uint8 as 0, but -1.0 does not. The int64 limits are
// uneven: -2^63 fits and 2^63 is one too many. Infinity passes to float unchanged but saturates as
// an int32. Numeric text may be a real, so "2.5" gives 2 as an int32 and true as a bool. Bytes
// become hex text, whereas text becomes its raw characters: "AB" is two bytes, not one.
INSTANTIATE_TEST_SUITE_P(
    Table, Conversion,
    ::testing::Values(
        // integer to integer: exact or saturated
        ConversionCase{"int32 300 to int16", Variant(300), "int16", Variant(std::int16_t{300}), true},
        ConversionCase{"int32 300 to int8", Variant(300), "int8", Variant(std::int8_t{127}), false},
        ConversionCase{"int32 -129 to int8", Variant(-129), "int8", Variant(std::int8_t{-128}), false},
        ConversionCase{"int8 -1 to uint8", Variant(std::int8_t{-1}), "uint8", Variant(std::uint8_t{0}), false},
        ConversionCase{"uint64 max to int64", Variant(u64max), "int64", Variant(i64max), false},
        ConversionCase{"int64 min to uint64", Variant(i64min), "uint64", Variant(std::uint64_t{0}), false},
        ConversionCase{"int64 max to uint64", Variant(i64max), "uint64", Variant(std::uint64_t{i64max}), true},
        ConversionCase{"uint16 65535 to int32", Variant(std::uint16_t{65535}), "int32", Variant(65535), true},
        // real to integer: truncation toward zero, saturation, NaN refused
        ConversionCase{"double 2.9 to int32", Variant(2.9), "int32", Variant(2), true},
        ConversionCase{"double -2.9 to int32", Variant(-2.9), "int32", Variant(-2), true},
        ConversionCase{"double 127.99 to int8", Variant(127.99), "int8", Variant(std::int8_t{127}), true},
        ConversionCase{"double 128.0 to int8", Variant(128.0), "int8", Variant(std::int8_t{127}), false},
        ConversionCase{"double -0.5 to uint8", Variant(-0.5), "uint8", Variant(std::uint8_t{0}), true},
        ConversionCase{"double -1.0 to uint8", Variant(-1.0), "uint8", Variant(std::uint8_t{0}), false},
        ConversionCase{"double 2^63 to int64", Variant(9223372036854775808.0), "int64", Variant(i64max), false},
        ConversionCase{"double -2^63 to int64", Variant(-9223372036854775808.0), "int64", Variant(i64min), true},
        ConversionCase{"double 2^64 to uint64", Variant(18446744073709551616.0), "uint64", Variant(u64max),
                       false},
        ConversionCase{"double inf to int32", Variant(HUGE_VAL), "int32", Variant(2147483647), false},
        ConversionCase{"double nan to int32", Variant(std::nan("")), "int32", std::nullopt, false},
        // real to real
        ConversionCase{"double 0.1 to float", Variant(0.1), "float", Variant(0.1f), true},
        ConversionCase{"double 1e300 to float", Variant(1e300), "float", Variant(FLT_MAX), false},
        ConversionCase{"double -1e300 to float", Variant(-1e300), "float", Variant(-FLT_MAX), false},
        ConversionCase{"double -inf to float", Variant(-HUGE_VAL), "float", Variant(-HUGE_VALF), true},
        ConversionCase{"float 0.1 to double", Variant(0.1f), "double", Variant(static_cast<double>(0.1f)), true},
        ConversionCase{"uint64 max to double", Variant(u64max), "double", Variant(18446744073709551616.0), true},
        // bool
        ConversionCase{"bool true to int16", Variant(true), "int16", Variant(std::int16_t{1}), true},
        ConversionCase{"bool false to double", Variant(false), "double", Variant(0.0), true},
        ConversionCase{"int32 -3 to bool", Variant(-3), "bool", Variant(true), true},
        ConversionCase{"double 0.0 to bool", Variant(0.0), "bool", Variant(false), true},
        ConversionCase{"double nan to bool", Variant(std::nan("")), "bool", std::nullopt, false},
        // text to numbers
        ConversionCase{"text 42 to uint8", Variant(" 42 "), "uint8", Variant(std::uint8_t{42}), true},
        ConversionCase{"text +7 to int8", Variant("+7"), "int8", Variant(std::int8_t{7}), true},
        ConversionCase{"text 300 to int8", Variant("300"), "int8", Variant(std::int8_t{127}), false},
        ConversionCase{"text 2.5 to int32", Variant("2.5"), "int32", Variant(2), true},
        ConversionCase{"text 1e3 to int16", Variant("1e3"), "int16", Variant(std::int16_t{1000}), true},
        ConversionCase{"text abc to int32", Variant("abc"), "int32", std::nullopt, false},
        ConversionCase{"text 12abc to int32", Variant("12abc"), "int32", std::nullopt, false},
        ConversionCase{"empty text to int32", Variant(""), "int32", std::nullopt, false},
        ConversionCase{"text 1,5 to double", Variant("1,5"), "double", std::nullopt, false},
        ConversionCase{"text -0.25 to float", Variant("-0.25"), "float", Variant(-0.25f), true},
        ConversionCase{"text inf to double", Variant("inf"), "double", Variant(HUGE_VAL), true},
        ConversionCase{"text TRUE to bool", Variant("TRUE"), "bool", Variant(true), true},
        ConversionCase{"text 0 to bool", Variant("0"), "bool", Variant(false), true},
        ConversionCase{"text 2.5 to bool", Variant("2.5"), "bool", Variant(true), true},
        ConversionCase{"text yes to bool", Variant("yes"), "bool", std::nullopt, false},
        // to text
        ConversionCase{"int8 -5 to string", Variant(std::int8_t{-5}), "string", Variant("-5"), true},
        ConversionCase{"bool to string", Variant(true), "string", Variant("true"), true},
        ConversionCase{"double to string", Variant(0.1), "string", Variant("0.1"), true},
        ConversionCase{"bytes to string", Variant(ByteArray("\x01\xab", 2)), "string", Variant("01ab"), true},
        // byte arrays, empty values and unknown types
        ConversionCase{"text to bytearray", Variant("AB"), "bytearray", Variant(ByteArray("AB", 2)), true},
        ConversionCase{"int32 to bytearray", Variant(1), "bytearray", std::nullopt, false},
        ConversionCase{"bytearray to int32", Variant(ByteArray(1, 1)), "int32", std::nullopt, false},
        ConversionCase{"empty to int32", Variant(), "int32", std::nullopt, false},
        ConversionCase{"empty to string", Variant(), "string", std::nullopt, false},
        ConversionCase{"int32 to unknown type", Variant(1), "Int8", std::nullopt, false},
        ConversionCase{"int32 to fixed", Variant(1), "fixed", std::nullopt, false}));

TEST(Converter, TypedConversionsOnlyClearTheFlag) {
    const Converter& converter = Converter::singleton();
    // Starts as false, the opposite of what a success would report, so that a write by the
    // converter would show.
    bool ok = false;
    EXPECT_EQ(converter.toInt16(Variant(5), &ok), 5);
    EXPECT_FALSE(ok) << "a successful conversion leaves the caller's flag alone";
    // Now starts as true, because the failing conversion has to clear it. 1000 saturates to 127.
    ok = true;
    EXPECT_EQ(converter.toInt8(Variant(1000), &ok), 127);
    EXPECT_FALSE(ok);
    // Text that is no number is refused, and the typed conversion then returns zero.
    EXPECT_EQ(converter.toUInt32(Variant("x")), 0u) << "a null flag is allowed";
}

TEST(Converter, VariantConversionsReportBothOutcomes) {
    // Starts as false so that the first success has to set it; the failure that follows then has
    // to clear it again.
    bool ok = false;
    EXPECT_EQ(Variant("12").toInt(&ok), 12);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Variant("x").toDouble(&ok), 0.0);
    EXPECT_FALSE(ok);
    // Truncated toward zero, not rounded to 4.
    EXPECT_EQ(Variant(3.7).toUInt64(), 3u);
    EXPECT_EQ(Variant("hi").toByteArray().size(), 2u);
}

// The reals every block reads, which Variant converts without the
// converter's dispatch: the same values and the same flags as the rules.
TEST(Converter, VariantRealConversionsSaturateAndReportBothOutcomes) {
    // There is no flag for double, because every row converts to double without loss and must
    // report success.
    struct RealCase {
        const char* label;
        Variant input;
        // For 1e300 this is FLT_MAX with floatOk false. An infinity has its own float value and so
        // counts as a success.
        float asFloat;
        bool floatOk;
        double asDouble;
    };
    const RealCase cases[] = {
        {"double 0.1", Variant(0.1), 0.1f, true, 0.1},
        {"double -0.0", Variant(-0.0), -0.0f, true, -0.0},
        {"double 1e300", Variant(1e300), FLT_MAX, false, 1e300},
        {"double -1e300", Variant(-1e300), -FLT_MAX, false, -1e300},
        {"double -inf", Variant(-HUGE_VAL), -HUGE_VALF, true, -HUGE_VAL},
        {"float 0.1", Variant(0.1f), 0.1f, true, static_cast<double>(0.1f)},
        {"float max", Variant(FLT_MAX), FLT_MAX, true, static_cast<double>(FLT_MAX)},
    };
    for (const RealCase& real : cases) {
        SCOPED_TRACE(real.label);
        // Starts as the opposite of the expected outcome, so a conversion that never writes the
        // flag fails the test.
        bool ok = !real.floatOk;
        const float asFloat = real.input.toFloat(&ok);
        EXPECT_EQ(asFloat, real.asFloat);
        // -0.0 and 0.0 compare equal, so only the sign bit shows whether the sign of a zero
        // survived.
        EXPECT_EQ(std::signbit(asFloat), std::signbit(real.asFloat));
        EXPECT_EQ(ok, real.floatOk);
        ok = false;
        const double asDouble = real.input.toDouble(&ok);
        EXPECT_EQ(asDouble, real.asDouble);
        EXPECT_EQ(std::signbit(asDouble), std::signbit(real.asDouble));
        EXPECT_TRUE(ok);
    }
    bool ok = false;
    // A NaN is unequal even to itself, so it cannot be a row in the table above and is tested with
    // isnan.
    EXPECT_TRUE(std::isnan(Variant(std::nan("")).toFloat(&ok)));
    EXPECT_TRUE(ok) << "a NaN stays a NaN";
    EXPECT_EQ(Variant(1e300).toFloat(), FLT_MAX) << "a null flag is allowed";
}

// The classes do not overlap, and a name may belong to none of them.
TEST(Converter, ClassifiesTypeNames) {
    const Converter& c = Converter::singleton();
    for (const char* name : {"float", "double"})
        EXPECT_TRUE(c.isReal(name)) << name;
    for (const char* name : {"int8", "int16", "int32", "int64"})
        EXPECT_TRUE(c.isSignedInteger(name) && !c.isUnsignedInteger(name) && !c.isReal(name)) << name;
    for (const char* name : {"uint8", "uint16", "uint32", "uint64"})
        EXPECT_TRUE(c.isUnsignedInteger(name) && !c.isSignedInteger(name)) << name;
    // bool is in none of these classes, and "Float" shows that case counts.
    for (const char* name : {"bool", "string", "fixed", "", "Float"})
        EXPECT_FALSE(c.isReal(name) || c.isSignedInteger(name) || c.isUnsignedInteger(name)) << name;
}

} // namespace
