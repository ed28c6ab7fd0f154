#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// "Signal_out" is true while "Signal_in" lies above "Upper_Limit" or below
// "Lower_Limit", in single precision; a value on a limit, and a NaN, raise no
// alert. The limits are not checked against each other.
class ToleranceAlert : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const float signal = readInput("Signal_in").toFloat();
        const float upper = readInput("Upper_Limit").toFloat();
        const float lower = readInput("Lower_Limit").toFloat();
        writeOutput("Signal_out", Variant(signal > upper || lower > signal));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Tolerance Alert ", block<ToleranceAlert>("PXR Tolerance Alert"))
