#include "Harness.h"

#include <cstdint>

namespace blocks::test {
namespace {

const char* const constant = "ZEB GmbH Constant";

const Variant constantText("on");
const Variant constantInt8(std::int8_t{-128});
const Variant unset;

// A constant hands on the very value it reads.
Case constantOf(const std::string& title, const Variant& value) {
    return Case(title, constant).given({in("value", value)}).reads({in("value")}).writes({out("out", value)});
}

const std::vector<Case> constantCases{
    constantOf("constant of a text", constantText),
    constantOf("constant of an int8", constantInt8),
    constantOf("constant of an unset value", unset),
};

INSTANTIATE_TEST_SUITE_P(Constant, BlockCase, testing::ValuesIn(constantCases), caseName);

} // namespace
} // namespace blocks::test
