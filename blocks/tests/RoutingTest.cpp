#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

const char* const signalSwitch = "PXR Signal Switch";
const char* const twoWay = "ZEB GmbH Two Way Signal Switch";
const char* const multiplexer = "ZEB GmbH Multiplexer";
const char* const demultiplexer = "ZEB GmbH Demultiplexer";

// Values of several types: the routing blocks hand on the very values they
// read, whatever their type.
const Variant text("text");
const Variant flag(true);
const Variant small(std::int8_t{-7});
const Variant real(2.5);
const Variant large(std::numeric_limits<std::uint64_t>::max());
const Variant nothing;

const std::vector<Value> fourInputs{in("in0", text), in("in1", flag), in("in2", small), in("in3", real)};

Case select(const std::string& title, const Variant& selection, const Variant& result) {
    std::vector<Value> given = fourInputs;
    given.push_back(in("select", selection));
    return Case(title, multiplexer).given(given).writes({out("out", result)});
}

// A demultiplexer step with `in` "large" and "default" "text".
Case distribute(const std::string& title, const Variant& selection, const std::vector<Variant>& results) {
    return Case(title, demultiplexer)
        .given({in("select", selection), in("in", large), in("default", text)})
        .writes({out("out0", results[0]), out("out1", results[1]), out("out2", results[2]),
                 out("out3", results[3])});
}

const std::vector<Case> routingCases{
    Case("signal switch on passes the input as a float", signalSwitch)
        .given({in("Signal_in", 3), in("_switch_", true)})
        .reads({in("Signal_in"), in("_switch_")})
        .writes({out("Signal_out", 3.0f)})
        .then()
        .given({in("Signal_in", 0.1)})
        .writes({out("Signal_out", 0.1f)}),
    Case("signal switch off writes a float zero", signalSwitch)
        .given({in("Signal_in", -12.5), in("_switch_", false)})
        .reads({in("Signal_in"), in("_switch_")})
        .writes({out("Signal_out", 0.0f)}),
    Case("signal switch passes NaN", signalSwitch)
        .given({in("Signal_in", std::numeric_limits<double>::quiet_NaN()), in("_switch_", 1)})
        .writes({out("Signal_out", std::numeric_limits<float>::quiet_NaN())}),

    Case("two way switch reads only the chosen input", twoWay)
        .given({in("condition", true), in("in_true", text), in("in_false", small)})
        .reads({in("condition"), in("in_true")})
        .writes({out("out", text)})
        .then()
        .given({in("condition", false)})
        .reads({in("condition"), in("in_false")})
        .writes({out("out", small)}),
    Case("two way switch hands on an unset input", twoWay)
        .given({in("condition", false), in("in_true", real), in("in_false", nothing)})
        .writes({out("out", nothing)}),

    select("multiplexer reads only the chosen input", 2, small).reads({in("select"), in("in2")}),
    select("multiplexer first input", 0, text),
    select("multiplexer second input", std::uint8_t{1}, flag),
    select("multiplexer last input", 3, real),
    select("multiplexer beyond the last input takes the last", 4, real),
    select("multiplexer far beyond takes the last", 1000, real),
    select("multiplexer with a negative select takes the first", -1, text),
    select("multiplexer with a real select truncates", 1.9, flag),

    distribute("demultiplexer sends the input to the selected output", 1, {text, large, text, text})
        .reads({in("select"), in("in"), in("default")}),
    distribute("demultiplexer first output", 0, {large, text, text, text}),
    distribute("demultiplexer last output", 3, {text, text, text, large}),
    distribute("demultiplexer beyond the last output writes the default everywhere", 4,
               {text, text, text, text}),
    distribute("demultiplexer far beyond writes the default everywhere", 7, {text, text, text, text}),
};

INSTANTIATE_TEST_SUITE_P(Routing, BlockCase, testing::ValuesIn(routingCases), caseName);

} // namespace
} // namespace blocks::test
