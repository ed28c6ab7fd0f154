#include "Routing.h"

#include <cstdint>

namespace blocks::test {
namespace {

const char* const multiplexer = "ZEB GmbH Multiplexer";

const std::vector<Value> fourInputs{in("in0", text), in("in1", flag), in("in2", small), in("in3", real)};

Case select(const std::string& title, const Variant& selection, const Variant& result) {
    std::vector<Value> given = fourInputs;
    given.push_back(in("select", selection));
    return Case(title, multiplexer).given(given).writes({out("out", result)});
}

const std::vector<Case> multiplexerCases{
    select("multiplexer reads only the chosen input", 2, small).reads({in("select"), in("in2")}),
    select("multiplexer first input", 0, text),
    select("multiplexer second input", std::uint8_t{1}, flag),
    select("multiplexer last input", 3, real),
    select("multiplexer beyond the last input takes the last", 4, real),
    select("multiplexer far beyond takes the last", 1000, real),
    select("multiplexer with a negative select takes the first", -1, text),
    select("multiplexer with a real select truncates", 1.9, flag),
};

INSTANTIATE_TEST_SUITE_P(Multiplexer, BlockCase, testing::ValuesIn(multiplexerCases), caseName);

} // namespace
} // namespace blocks::test
