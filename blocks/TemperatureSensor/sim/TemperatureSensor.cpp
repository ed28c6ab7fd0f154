#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// The board's temperature sensor. On the PC the converter count comes from
// "raw_in_sim", which the block's dialog sets. The count gives the sensor
// voltage as for the analog input, and the voltage the temperature in degrees
// Celsius, "V_at_0deg" volts at 0 degrees and "V_per_deg" volts per degree.
// "running" tells whether a run is in progress.
class TSensor : public Block<StepAlways> {
public:
    using Block::Block;

    void start() override { writeStateVariable("running", Variant(true)); }
    void stop() override { writeStateVariable("running", Variant(false)); }

    void step() override {
        const int raw = readInput("raw_in_sim").toInt();
        const int resolution = readStateVariable("resolution").toInt();
        const float maximum = readStateVariable("max").toFloat();
        const auto analog = static_cast<float>(raw / (static_cast<double>(resolution) - 1) * maximum);
        const float atZero = readStateVariable("V_at_0deg").toFloat();
        const float perDegree = readStateVariable("V_per_deg").toFloat();
        const auto temperature =
            static_cast<float>((static_cast<double>(analog) - atZero) / static_cast<double>(perDegree));
        writeOutput("temp_c", Variant(temperature));
        writeOutput("analog_in", Variant(analog));
        writeOutput("raw_in", Variant(raw));
        writeOutput("error", Variant(false));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Temperature Sensor", block<TSensor>("ZEB GmbH Temperature Sensor"))
