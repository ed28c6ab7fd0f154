#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

const char* const analogInput = "ZEB GmbH Analog Input";

// A 12-bit converter with a 3.3 V reference, as on the board.
Case converter(const std::string& title, const char* type, int raw) {
    return Case(title, type).given({in("raw_in_sim", raw), state("resolution", 4096), state("max", 3.3f)});
}

const std::vector<Case> analogInputCases{
    converter("analog input at the largest count is exactly max", analogInput, 4095)
        .reads({in("raw_in_sim"), state("resolution"), state("max")})
        .writes({out("analog_in", 3.3f), out("raw_in", 4095), out("error", false)}),
    converter("analog input at count 0 is 0 volts", analogInput, 0)
        .writes({out("analog_in", 0.0f), out("raw_in", 0), out("error", false)}),
    Case("analog input of resolution 1 is infinite", analogInput)
        .given({in("raw_in_sim", 5), state("resolution", 1), state("max", 3.3f)})
        .writes({out("analog_in", floatInfinity), out("raw_in", 5), out("error", false)}),
    Case("analog input of the lowest resolution does not overflow", analogInput)
        .given({in("raw_in_sim", -2147483647), state("resolution", std::numeric_limits<std::int32_t>::min()),
                state("max", 2.0f)})
        .writes({out("analog_in", static_cast<float>(-2147483647 / -2147483649.0 * 2.0)),
                 out("raw_in", -2147483647), out("error", false)}),
};

INSTANTIATE_TEST_SUITE_P(AnalogInput, BlockCase, testing::ValuesIn(analogInputCases), caseName);

TEST(BoardIo, AnalogInputKeepsNoRunningState) {
    LoadedBlock block(analogInput);
    ASSERT_NE(block.unit(), nullptr);
    block.unit()->start();
    block.unit()->stop();
    EXPECT_EQ(block.host().log(), std::vector<std::string>());
}

} // namespace
} // namespace blocks::test
