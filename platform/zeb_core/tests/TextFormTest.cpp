/*
 * Tests the Serializer in both directions: load reads a text as a named type and save writes a
 * value back. A table fixes which spellings are accepted, how they are written afterwards and
 * which are refused. The round-trip tests start from values instead, save them and load the text
 * again; reals are compared bit by bit and also against the C library's reading of the same text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "zeb/core/variant/Serializer.h"

using zeb::core::memory::ByteArray;
using zeb::core::variant::Serializer;
using zeb::core::variant::Variant;

namespace {

struct TextCase {
    const char* text;
    const char* type;
    const char* written; // null: the text does not read
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.type << " '" << c.text << "'"; }

class TextForm : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextForm, ReadsAndWritesTheCanonicalForm) {
    const TextCase& c = GetParam();
    // Starting from the opposite of the expected outcome shows that load sets the flag itself, on
    // success and on refusal.
    bool ok = !c.written;
    Variant value = Serializer::singleton().load(c.text, c.type, &ok);
    ASSERT_EQ(ok, c.written != nullptr);
    if (!c.written) {
        EXPECT_TRUE(value.isEmpty());
        return;
    }
    EXPECT_EQ(value.typeName(), c.type);
    EXPECT_EQ(Serializer::singleton().save(value), c.written);
}

// Reading is more lenient than writing: "+12" and "007" are read but written as "12" and "7".
// Numbers out of range are refused rather than clamped, as 256 for uint8 or 1e400 for double. "-0"
// is refused for uint8, while a double keeps the sign of zero. Strings keep their outer blanks.
// Byte arrays take two hexadecimal digits per byte in either case, so the three digits of "0f0"
// are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, TextForm,
    ::testing::Values(TextCase{"true", "bool", "true"}, TextCase{"False", "bool", "false"},
                      TextCase{"1", "bool", "true"}, TextCase{" 0 ", "bool", "false"}, TextCase{"2", "bool", nullptr},
                      TextCase{"yes", "bool", nullptr}, TextCase{"-128", "int8", "-128"},
                      TextCase{"-129", "int8", nullptr}, TextCase{"255", "uint8", "255"},
                      TextCase{"256", "uint8", nullptr}, TextCase{"-0", "uint8", nullptr},
                      TextCase{"+12", "int16", "12"}, TextCase{"007", "int16", "7"},
                      TextCase{"32768", "int16", nullptr}, TextCase{"65535", "uint16", "65535"},
                      TextCase{"-2147483648", "int32", "-2147483648"}, TextCase{"4294967295", "uint32", "4294967295"},
                      TextCase{"-9223372036854775808", "int64", "-9223372036854775808"},
                      TextCase{"18446744073709551615", "uint64", "18446744073709551615"},
                      TextCase{"18446744073709551616", "uint64", nullptr}, TextCase{"1.5", "int32", nullptr},
                      TextCase{"0x10", "int32", nullptr}, TextCase{"", "int32", nullptr},
                      TextCase{"+", "int32", nullptr}, TextCase{"++1", "int32", nullptr},
                      TextCase{"0.1", "float", "0.1"}, TextCase{"1e+20", "double", "1e+20"},
                      TextCase{"3", "double", "3"}, TextCase{".5", "double", "0.5"},
                      TextCase{"-0", "double", "-0"}, TextCase{"inf", "float", "inf"},
                      TextCase{"-inf", "double", "-inf"}, TextCase{"nan", "double", "nan"},
                      TextCase{"1e400", "double", nullptr}, TextCase{"1.", "double", "1"},
                      TextCase{"1,5", "double", nullptr}, TextCase{"abc", "float", nullptr},
                      TextCase{" a b ", "string", " a b "}, TextCase{"", "string", ""},
                      TextCase{"00FF1a", "bytearray", "00ff1a"}, TextCase{"", "bytearray", ""},
                      TextCase{"0f0", "bytearray", nullptr}, TextCase{"zz", "bytearray", nullptr},
                      TextCase{"1", "fixed", nullptr}, TextCase{"1", "", nullptr}));

// Every float and double must come back bit for bit from its text, and the text
// must mean the same number to the C library.
template <class Real, class Bits>
void expectRoundTrip(Real value, const char* type) {
    std::string text = Serializer::singleton().save(Variant(value));
    bool ok = false;
    Variant back = Serializer::singleton().load(text, type, &ok);
    // A failed ASSERT leaves only this helper; the calling loop goes on with its next value.
    ASSERT_TRUE(ok) << text;
    // Comparing bits tells -0.0 from 0.0, which the == operator on reals would treat as equal.
    EXPECT_EQ(std::bit_cast<Bits>(back.get<Real>()), std::bit_cast<Bits>(value)) << text;
    // Floats need strtof, since rounding first to double and then to float can end on a
    // neighbouring float. The conditional expression has type double, but widening a float is
    // exact, so converting back to Real loses nothing.
    Real parsedByC = std::is_same_v<Real, float> ? std::strtof(text.c_str(), nullptr) : std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(std::bit_cast<Bits>(parsedByC), std::bit_cast<Bits>(value)) << text;
}

TEST(TextRoundTrip, RealsSurviveBitForBit) {
    // The fixed seed gives the same sequence on each run, so a failing value can be reproduced.
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns spread over all exponents, including very small and very large
        // numbers that a uniform range would hardly hit.
        auto d = std::bit_cast<double>(random());
        // NaN has many bit patterns but one text, so it cannot come back bit for bit.
        if (!std::isnan(d))
            expectRoundTrip<double, std::uint64_t>(d, "double");
        auto f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isnan(f))
            expectRoundTrip<float, std::uint32_t>(f, "float");
    }
    // Adds the edges random patterns are unlikely to hit: both zeros, the smallest subnormal, the
    // largest finite value and the infinities.
    for (double d : {0.0, -0.0, 5e-324, 1.7976931348623157e308, 0.1, 1.0 / 3.0, HUGE_VAL, -HUGE_VAL})
        expectRoundTrip<double, std::uint64_t>(d, "double");
    for (float f : {0.0f, -0.0f, 1e-45f, 3.4028235e38f, 0.1f, HUGE_VALF})
        expectRoundTrip<float, std::uint32_t>(f, "float");
}

TEST(TextRoundTrip, EveryTypeComesBack) {
    // The integers use the upper part of their ranges, so 2^63 as uint64 would not fit in int64.
    // The byte array is given its length because it starts with a zero byte.
    const Variant values[] = {
        Variant(true),          Variant(false),          Variant(std::int8_t{-100}), Variant(std::uint8_t{200}),
        Variant(std::int16_t{-30000}), Variant(std::uint16_t{60000}), Variant(-2000000000), Variant(4000000000u),
        Variant(std::int64_t{-1} << 62), Variant(std::uint64_t{1} << 63), Variant("a;b \"c\""),
        Variant(ByteArray("\x00\x7f\xff", 3)),
    };
    for (const Variant& value : values) {
        std::string text = Serializer::singleton().save(value);
        bool ok = false;
        Variant back = Serializer::singleton().load(text, value.typeName(), &ok);
        ASSERT_TRUE(ok) << value.typeName() << " " << text;
        EXPECT_EQ(back.type(), value.type());
        EXPECT_EQ(Serializer::singleton().save(back), text);
    }
}

} // namespace
