#include "Harness.h"

namespace blocks::test {
namespace {

const char* const temperatureSensor = "ZEB GmbH Temperature Sensor";

const std::vector<Case> temperatureSensorCases{
    Case("temperature at the zero voltage is 0 degrees", temperatureSensor)
        .given({in("raw_in_sim", 4095), state("resolution", 4096), state("max", 2.0f),
                state("V_at_0deg", 2.0f), state("V_per_deg", 0.01f)})
        .startWrites({state("running", true)})
        .reads({in("raw_in_sim"), state("resolution"), state("max"), state("V_at_0deg"), state("V_per_deg")})
        .writes({out("temp_c", 0.0f), out("analog_in", 2.0f), out("raw_in", 4095), out("error", false)}),
    Case("temperature with slope 0 is infinite", temperatureSensor)
        .given({in("raw_in_sim", 4095), state("resolution", 4096), state("max", 3.0f),
                state("V_at_0deg", 1.0f), state("V_per_deg", 0.0f)})
        .writes(
            {out("temp_c", floatInfinity), out("analog_in", 3.0f), out("raw_in", 4095), out("error", false)}),
};

INSTANTIATE_TEST_SUITE_P(TemperatureSensor, BlockCase, testing::ValuesIn(temperatureSensorCases), caseName);

TEST(BoardIo, TemperatureOfTheWorkedExample) {
    LoadedBlock block(temperatureSensor);
    ASSERT_NE(block.unit(), nullptr);
    for (const Value& value : {in("raw_in_sim", 620), state("resolution", 4096), state("max", 3.3f),
                               state("V_at_0deg", 0.4f), state("V_per_deg", 0.0195f)})
        block.host().set(value);
    block.unit()->step();
    EXPECT_NEAR(block.host().get(out("analog_in")).toDouble(), 0.49963, 1e-5);
    EXPECT_NEAR(block.host().get(out("temp_c")).toDouble(), 5.11, 5e-3);
}

} // namespace
} // namespace blocks::test
