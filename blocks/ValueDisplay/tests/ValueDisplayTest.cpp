#include "Harness.h"

namespace blocks::test {
namespace {

const char* const valueDisplay = "ZEB GmbH Value Display";

const std::vector<Case> valueDisplayCases{
    Case("value display computes nothing", valueDisplay).given({in("value", 3)}).reads({}).writes({}),
};

INSTANTIATE_TEST_SUITE_P(ValueDisplay, BlockCase, testing::ValuesIn(valueDisplayCases), caseName);

} // namespace
} // namespace blocks::test
