#include "Harness.h"

#include <cstdint>

namespace blocks::test {
namespace {

const char* const accelerometer = "ZEB GmbH Accelerometer Axis";

const std::vector<Case> accelerometerAxisCases{
    Case("accelerometer at count -64 is -1 g", accelerometer)
        .given({in("raw_in_sim", -64)})
        .startWrites({state("running", true)})
        .reads({in("raw_in_sim")})
        .writes({out("raw_in", std::int16_t{-64}), out("acc", -1.0f)})
        .then()
        .given({in("raw_in_sim", 1)})
        .writes({out("raw_in", std::int16_t{1}), out("acc", 0.015625f)}),
    Case("accelerometer count saturates at 16 bits", accelerometer)
        .given({in("raw_in_sim", 40000)})
        .writes({out("raw_in", std::int16_t{32767}), out("acc", 511.984375f)}),
};

INSTANTIATE_TEST_SUITE_P(AccelerometerAxis, BlockCase, testing::ValuesIn(accelerometerAxisCases), caseName);

} // namespace
} // namespace blocks::test
