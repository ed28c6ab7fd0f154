#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

const char* const assertion = "ZEB GmbH Assert";

Case compare(const std::string& title, const std::string& type, const Variant& expected,
             const Variant& current) {
    return Case(title, assertion)
        .given({inProperty("expected", "type", type), in("expected", expected), in("current", current)});
}

std::string failure(const std::string& expected, const std::string& current) {
    return "Assertion failure: expected value is " + expected + ", but current value is " + current + "!";
}

const std::string unknownType = "Unknown data type in assertion!";
const double quarterOfAMillionth = 2.384185791015625e-07;

const Variant textValue("text");

const std::vector<Case> assertCases{
    compare("equal values pass unwritten", "int32", 3, 3)
        .reads({inProperty("expected", "type"), in("expected"), in("current")})
        .writes({}),
    compare("int16 difference names both values", "int16", 5, 7).fails(failure("5", "7")),
    compare("int8 values are written as numbers", "int8", 65, 66).fails(failure("65", "66")),
    compare("int64 values", "int64", std::numeric_limits<std::int64_t>::min(), 0)
        .fails(failure("-9223372036854775808", "0")),
    compare("uint64 values", "uint64", std::numeric_limits<std::uint64_t>::max(), 0u)
        .fails(failure("18446744073709551615", "0")),
    compare("values of other types are converted", "uint16", 7.0, std::uint8_t{7}),
    compare("bool values are written as words", "bool", true, false).fails(failure("true", "false")),
    compare("fixed compares the raw 32 bits", "fixed", 0x00010000, 0x00018000)
        .fails(failure("65536", "98304")),
    compare("float within the tolerance passes", "float", 1.0f, 1.0000001f),
    compare("float beyond the tolerance fails as %g writes it", "float", 1.0f, 1.001f)
        .fails(failure("1", "1.001")),
    compare("double just within the tolerance passes", "double", 1.0, 1.0 + quarterOfAMillionth / 2),
    compare("double at exactly the tolerance fails", "double", 0.0, quarterOfAMillionth)
        .fails(failure("0", "2.38419e-07")),
    compare("NaN equals nothing", "double", std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::quiet_NaN())
        .fails(failure("nan", "nan")),
    compare("a type it does not know ends the run", "string", "a", "a").fails(unknownType),
    compare("type names are case-sensitive", "Float", 1.0f, 1.0f).fails(unknownType),
    compare("a value that does not convert ends the run", "int32", 1, textValue).fails(unknownType),
    compare("a value that saturates ends the run", "int8", 300, 127).fails(unknownType),
};

INSTANTIATE_TEST_SUITE_P(Assert, BlockCase, testing::ValuesIn(assertCases), caseName);

} // namespace
} // namespace blocks::test
