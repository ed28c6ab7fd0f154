#include "Harness.h"

namespace blocks::test {
namespace {

const char* const pwmGenerator = "HNT PWM Generator";

const std::vector<Case> pwmGeneratorCases{
    Case("PWM generator does nothing", pwmGenerator).reads({}).writes({}),
};

INSTANTIATE_TEST_SUITE_P(PWMGenerator, BlockCase, testing::ValuesIn(pwmGeneratorCases), caseName);

} // namespace
} // namespace blocks::test
