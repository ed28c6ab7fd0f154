#include "Harness.h"

#include <cstdint>

namespace blocks::test {
namespace {

const char* const hold = "ZEB GmbH Hold Element";

const Variant one(1);
const Variant two("two");
const Variant three(3.0f);
const Variant yes(true);
const Variant initial(std::int16_t{-1});

const std::vector<Case> holdElementCases{
    // The output of a step is the input of the step before.
    Case("hold element delays by one step", hold)
        .given({state("value", initial), in("input", one)})
        .reads({state("value"), in("input")})
        .writes({out("output", initial), state("value", one)})
        .then()
        .given({in("input", two)})
        .writes({out("output", one), state("value", two)})
        .then()
        .given({in("input", three)})
        .writes({out("output", two), state("value", three)})
        .then()
        .given({in("input", yes)})
        .writes({out("output", three), state("value", yes)}),
    Case("hold element hands on an unset input", hold)
        .given({state("value", one)})
        .writes({out("output", one), state("value")}),
};

INSTANTIATE_TEST_SUITE_P(HoldElement, BlockCase, testing::ValuesIn(holdElementCases), caseName);

} // namespace
} // namespace blocks::test
