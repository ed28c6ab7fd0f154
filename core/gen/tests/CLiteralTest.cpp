#include "orvogen/gen/CLiteral.h"

#include "testing/BuildTree.h"
#include "testing/CCompiler.h"
#include "util/Exception.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using orvogen::gen::cLiteral;
using zeb::core::variant::Variant;

struct LiteralCase {
    Variant value;
    const char* cType;
    const char* printFormat; // how the C program prints it back
    const char* literal;     // the expected C text
    std::string printed;     // what the C program must print
};

const std::vector<LiteralCase>& literalCases() {
    static const std::vector<LiteralCase> cases = {
        {Variant(true), "unsigned char", "%d", "1", "1"},
        {Variant(false), "unsigned char", "%d", "0", "0"},
        {Variant::fromInt8(-128), "signed char", "%d", "-128", "-128"},
        {Variant::fromUInt8(255), "unsigned char", "%u", "255u", "255"},
        {Variant::fromInt16(-32768), "short", "%d", "-32768", "-32768"},
        {Variant::fromUInt16(65535), "unsigned short", "%u", "65535u", "65535"},
        {Variant::fromInt32(std::numeric_limits<std::int32_t>::min()), "int", "%d", "(-2147483647 - 1)",
         "-2147483648"},
        {Variant::fromUInt32(4294967295u), "unsigned int", "%u", "4294967295u", "4294967295"},
        {Variant::fromInt64(std::numeric_limits<std::int64_t>::min()), "long long", "%lld",
         "(-9223372036854775807LL - 1)", "-9223372036854775808"},
        {Variant::fromInt64(42), "long long", "%lld", "42LL", "42"},
        {Variant::fromUInt64(18446744073709551615ull), "unsigned long long", "%llu", "18446744073709551615ULL",
         "18446744073709551615"},
        {Variant::fromFloat(1.0f), "float", "%.9g", "1.0f", "1"},
        {Variant::fromFloat(0.1f), "float", "%.9g", "0.1f", "0.100000001"},
        {Variant::fromFloat(-0.0f), "float", "%.9g", "-0.0f", "-0"},
        {Variant::fromDouble(1e20), "double", "%.17g", "1e+20", "1e+20"},
        {Variant::fromDouble(-2.5), "double", "%.17g", "-2.5", "-2.5"},
    };
    return cases;
}

TEST(CLiteral, WritesEachValueTypeAsTheConstantTheCompilerReadsBack) {
    std::string program = "#include <stdio.h>\nint main(void) {\n";
    std::string expected;
    for (const LiteralCase& entry : literalCases()) {
        EXPECT_EQ(cLiteral(entry.value), entry.literal) << entry.value.toString();
        program += std::string("\t{ const ") + entry.cType + " v = " + cLiteral(entry.value) + "; printf(\"" +
                   entry.printFormat + "\\n\", v); }\n";
        expected += entry.printed + "\n";
    }
    program += "\treturn 0;\n}\n";

    const std::filesystem::path dir = testing_support::testOutputDir() / "c_literal";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "literals.c") << program;
    const auto built = testing_support::compileC("gcc", {dir / "literals.c"}, dir / "literals");
    ASSERT_TRUE(built.finished && built.exitCode == 0) << built.errors;
    const auto ran = testing_support::runProcess((dir / "literals").string(), {});
    ASSERT_TRUE(ran.finished);
    EXPECT_EQ(ran.output, expected);
}

TEST(CLiteral, StringsKeepEveryByteAndNeverBecomeCode) {
    const std::vector<std::string> texts = {
        "plain", "quote \" and backslash \\", "line\nbreak\ttab", "\"; system(\"rm -rf /\"); \"",
        "trigraph ?\?/ ?\?=", "\xC3\xA4 UTF-8 and \x01" "7 digit after control", "*/ /* comment marks"};
    std::string program = "#include <stdio.h>\nint main(void) {\n";
    std::string expected;
    for (const std::string& text : texts) {
        program += "\tfputs(" + orvogen::gen::cStringLiteral(text) + ", stdout); putchar('|');\n";
        expected += text + "|";
    }
    program += "\treturn 0;\n}\n";

    const std::filesystem::path dir = testing_support::testOutputDir() / "c_literal";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "strings.c") << program;
    const auto built = testing_support::compileC("gcc", {dir / "strings.c"}, dir / "strings", {"-Wno-trigraphs"});
    ASSERT_TRUE(built.finished && built.exitCode == 0) << built.errors;
    const auto ran = testing_support::runProcess((dir / "strings").string(), {});
    ASSERT_TRUE(ran.finished);
    EXPECT_EQ(ran.output, expected);
    EXPECT_EQ(cLiteral(Variant(std::string("a\"b"))), "\"a\\\"b\"");
}

TEST(CLiteral, RefusesValuesThatHaveNoCConstant) {
    const std::vector<Variant> refused = {Variant(), Variant::fromDouble(std::nan("")),
                                          Variant::fromFloat(std::numeric_limits<float>::infinity()),
                                          Variant::fromDouble(-std::numeric_limits<double>::infinity())};
    for (const Variant& value : refused)
        EXPECT_THROW(cLiteral(value), util::Exception) << value.toString();
}

// A byte array has no size the board could lay out: only the empty one has a
// constant, the null pointer (a display's frame that only the PC shows).
TEST(CLiteral, WritesAnEmptyByteArrayAsTheNullPointerAndRefusesOthers) {
    EXPECT_EQ(cLiteral(Variant(zeb::core::memory::ByteArray())), "0");
    EXPECT_EQ(cLiteral(Variant(std::string()), "bytearray"), "0");
    EXPECT_THROW(cLiteral(Variant(zeb::core::memory::ByteArray(2, 0xff))), util::Exception);
}

TEST(CLiteral, ConvertsToTheNamedTypeFirstAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(cLiteral(Variant(std::string("1.5")), "float"), "1.5f");
    EXPECT_EQ(cLiteral(Variant::fromInt32(3), "double"), "3.0");
    EXPECT_EQ(cLiteral(Variant(std::string("true")), "bool"), "1");
    EXPECT_THROW(cLiteral(Variant::fromInt32(300), "uint8"), util::Exception);
    EXPECT_THROW(cLiteral(Variant(std::string("0); evil(")), "int16"), util::Exception);
}

} // namespace
