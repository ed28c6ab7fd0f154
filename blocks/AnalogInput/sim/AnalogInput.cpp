#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// The board's analog input. On the PC the converter count comes from
// "raw_in_sim", which the block's dialog sets; "analog_in" is the voltage of
// that count, the largest count ("resolution" - 1) standing for "max" volts.
class AnalogInput : public Block<StepAlways> {
public:
    using Block::Block;

    void step() override {
        const int raw = readInput("raw_in_sim").toInt();
        const int resolution = readStateVariable("resolution").toInt();
        const float maximum = readStateVariable("max").toFloat();
        // In double, so that no resolution overflows an int.
        const auto analog = static_cast<float>(raw / (static_cast<double>(resolution) - 1) * maximum);
        writeOutput("analog_in", Variant(analog));
        writeOutput("raw_in", Variant(raw));
        writeOutput("error", Variant(false));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Analog Input", block<AnalogInput>("ZEB GmbH Analog Input"))
