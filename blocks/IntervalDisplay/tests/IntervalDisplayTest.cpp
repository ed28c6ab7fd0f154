#include "Harness.h"

namespace blocks::test {
namespace {

const char* const intervalDisplay = "ZEB GmbH Interval Display";

const std::vector<Case> intervalDisplayCases{
    Case("interval display computes nothing", intervalDisplay)
        .given({in("val", 1.0), in("min", 0.0), in("max", 2.0)})
        .reads({})
        .writes({}),
};

INSTANTIATE_TEST_SUITE_P(IntervalDisplay, BlockCase, testing::ValuesIn(intervalDisplayCases), caseName);

} // namespace
} // namespace blocks::test
