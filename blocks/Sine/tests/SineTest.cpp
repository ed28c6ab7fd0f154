#include "Harness.h"

#include <limits>

namespace blocks::test {
namespace {

const std::vector<Case> sineCases{
    Case("sine of radians", "ZEB GmbH Sine")
        .given({in("angle", 90)})
        .reads({in("angle")})
        .writes({out("sine", 0.8939966636005579)}),
    Case("sine of an integer zero is a double", "ZEB GmbH Sine")
        .given({in("angle", 0)})
        .writes({out("sine", 0.0)}),
    Case("sine of infinity is NaN", "ZEB GmbH Sine")
        .given({in("angle", std::numeric_limits<double>::infinity())})
        .writes({out("sine", doubleNan)}),
};

INSTANTIATE_TEST_SUITE_P(Sine, BlockCase, testing::ValuesIn(sineCases), caseName);

} // namespace
} // namespace blocks::test
