#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

const char* const analogInput = "ZEB GmbH Analog Input";
const char* const temperatureSensor = "ZEB GmbH Temperature Sensor";
const char* const accelerometer = "ZEB GmbH Accelerometer Axis";
const char* const portReader = "ZEB GmbH Port Reader";
const char* const portWriter = "ZEB GmbH Port Writer";
const char* const pinReader = "ZEB GmbH Port Pin Reader";
const char* const pinWriter = "ZEB GmbH Port Pin Writer";
const char* const inputCapture = "ZEB GmbH Input Capture";

constexpr float infinity = std::numeric_limits<float>::infinity();

// A 12-bit converter with a 3.3 V reference, as on the board.
Case converter(const std::string& title, const char* type, int raw) {
    return Case(title, type).given({in("raw_in_sim", raw), state("resolution", 4096), state("max", 3.3f)});
}

const Variant level(true);

const std::vector<Case> boardIoCases{
    converter("analog input at the largest count is exactly max", analogInput, 4095)
        .reads({in("raw_in_sim"), state("resolution"), state("max")})
        .writes({out("analog_in", 3.3f), out("raw_in", 4095), out("error", false)}),
    converter("analog input at count 0 is 0 volts", analogInput, 0)
        .writes({out("analog_in", 0.0f), out("raw_in", 0), out("error", false)}),
    Case("analog input of resolution 1 is infinite", analogInput)
        .given({in("raw_in_sim", 5), state("resolution", 1), state("max", 3.3f)})
        .writes({out("analog_in", infinity), out("raw_in", 5), out("error", false)}),
    Case("analog input of the lowest resolution does not overflow", analogInput)
        .given({in("raw_in_sim", -2147483647), state("resolution", std::numeric_limits<std::int32_t>::min()),
                state("max", 2.0f)})
        .writes({out("analog_in", static_cast<float>(-2147483647 / -2147483649.0 * 2.0)),
                 out("raw_in", -2147483647), out("error", false)}),

    Case("temperature at the zero voltage is 0 degrees", temperatureSensor)
        .given({in("raw_in_sim", 4095), state("resolution", 4096), state("max", 2.0f),
                state("V_at_0deg", 2.0f), state("V_per_deg", 0.01f)})
        .startWrites({state("running", true)})
        .reads({in("raw_in_sim"), state("resolution"), state("max"), state("V_at_0deg"), state("V_per_deg")})
        .writes({out("temp_c", 0.0f), out("analog_in", 2.0f), out("raw_in", 4095), out("error", false)}),
    Case("temperature with slope 0 is infinite", temperatureSensor)
        .given({in("raw_in_sim", 4095), state("resolution", 4096), state("max", 3.0f),
                state("V_at_0deg", 1.0f), state("V_per_deg", 0.0f)})
        .writes({out("temp_c", infinity), out("analog_in", 3.0f), out("raw_in", 4095), out("error", false)}),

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

    Case("port reader always reads 0", portReader)
        .reads({})
        .writes({out("in", 0)})
        .then()
        .writes({out("in", 0)}),
    Case("port writer reads and writes nothing", portWriter).given({in("out", 7)}).reads({}).writes({}),
    Case("port pin reader passes the simulated level itself", pinReader)
        .given({in("in_sim", level)})
        .reads({in("in_sim")})
        .writes({out("in", level)}),
    Case("port pin writer reads and writes nothing", pinWriter).given({in("out", true)}).reads({}).writes({}),

    Case("input capture starts at 8000", inputCapture)
        .reads({in("interval_sim")})
        .writes({out("interval", 8000.0f)}),
    Case("input capture passes the simulated interval as a float", inputCapture)
        .given({in("interval_sim", 20000)})
        .writes({out("interval", 20000.0f)}),
};

INSTANTIATE_TEST_SUITE_P(BoardIo, BlockCase, testing::ValuesIn(boardIoCases), caseName);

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

// The two sensors with a "running" state report whether a run is in progress.
TEST(BoardIo, SensorsAreRunningFromStartToStop) {
    for (const char* type : {temperatureSensor, accelerometer}) {
        SCOPED_TRACE(type);
        LoadedBlock block(type);
        ASSERT_NE(block.unit(), nullptr);
        block.unit()->start();
        EXPECT_EQ(describe(block.host().get(state("running"))), "bool true");
        block.unit()->stop();
        EXPECT_EQ(describe(block.host().get(state("running"))), "bool false");
    }
}

TEST(BoardIo, AnalogInputKeepsNoRunningState) {
    LoadedBlock block(analogInput);
    ASSERT_NE(block.unit(), nullptr);
    block.unit()->start();
    block.unit()->stop();
    EXPECT_EQ(block.host().log(), std::vector<std::string>());
}

// The one block whose constructor writes: a new input-capture block holds its
// default interval, which the dialog shows before any run.
TEST(BoardIo, NewInputCaptureHoldsTheIntegerInterval8000) {
    LoadedBlock block(inputCapture);
    ASSERT_NE(block.unit(), nullptr);
    EXPECT_EQ(block.host().writes(), std::vector<std::string>{"write input interval_sim = int32 8000"});
}

} // namespace
} // namespace blocks::test
