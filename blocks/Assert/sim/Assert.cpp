#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"
#include "plugin/simulation/PluginException.h"
#include "zeb/core/variant/Converter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using namespace blocks::frame;
using zeb::core::variant::Converter;

// Two values converted to the type under test, each with its text for the
// message; `equal` tells whether the assertion holds.
struct Comparison {
    bool equal;
    std::string expected;
    std::string current;
};

using Compare = Comparison (*)(const Variant& expected, const Variant& current, bool* ok);

// A real number as printf's %g writes it.
std::string general(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string text(bool value) {
    return value ? "true" : "false";
}

template <class T> std::string text(T value) {
    return std::to_string(value);
}

// Integers and truth values are equal when they are the same.
template <auto method> Comparison exactly(const Variant& expected, const Variant& current, bool* ok) {
    const Converter& converter = Converter::singleton();
    const auto wanted = (converter.*method)(expected, ok);
    const auto found = (converter.*method)(current, ok);
    return {wanted == found, text(wanted), text(found)};
}

// Real numbers are equal within 2^-22; NaN equals nothing.
constexpr double tolerance = 2.384185791015625e-07;

Comparison nearlyAsFloat(const Variant& expected, const Variant& current, bool* ok) {
    const float wanted = Converter::singleton().toFloat(expected, ok);
    const float found = Converter::singleton().toFloat(current, ok);
    const auto difference = static_cast<float>(static_cast<double>(found) - static_cast<double>(wanted));
    return {std::fabs(difference) < tolerance, general(wanted), general(found)};
}

Comparison nearlyAsDouble(const Variant& expected, const Variant& current, bool* ok) {
    const double wanted = Converter::singleton().toDouble(expected, ok);
    const double found = Converter::singleton().toDouble(current, ok);
    return {std::fabs(found - wanted) < tolerance, general(wanted), general(found)};
}

struct TypeUnderTest {
    const char* name;
    Compare compare;
};

// "fixed" is 16.16 fixed point, compared and written as its raw 32 bits.
constexpr TypeUnderTest types[] = {
    {"int8", exactly<&Converter::toInt8>},
    {"int16", exactly<&Converter::toInt16>},
    {"int32", exactly<&Converter::toInt32>},
    {"int64", exactly<&Converter::toInt64>},
    {"uint8", exactly<&Converter::toUInt8>},
    {"uint16", exactly<&Converter::toUInt16>},
    {"uint32", exactly<&Converter::toUInt32>},
    {"uint64", exactly<&Converter::toUInt64>},
    {"fixed", exactly<&Converter::toInt32>},
    {"bool", exactly<&Converter::toBool>},
    {"float", nearlyAsFloat},
    {"double", nearlyAsDouble},
};

Compare comparisonFor(const std::string& type) {
    for (const TypeUnderTest& entry : types)
        if (type == entry.name)
            return entry.compare;
    return nullptr;
}

[[noreturn]] void fail(const std::string& message) {
    throw plugin::simulation::PluginException(message.c_str());
}

// Ends the run when "current" differs from "expected", both taken as the type
// of "expected".
class Assert : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const std::string type = getInputProperty("expected", "type").toString();
        const Variant expected = readInput("expected");
        const Variant current = readInput("current");
        bool ok = true;
        const Compare compare = comparisonFor(type);
        if (!compare)
            fail("Unknown data type in assertion!");
        const Comparison comparison = compare(expected, current, &ok);
        if (!ok)
            fail("Unknown data type in assertion!");
        if (!comparison.equal)
            fail("Assertion failure: expected value is " + comparison.expected + ", but current value is " +
                 comparison.current + "!");
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Assert", block<Assert>("ZEB GmbH Assert"))
