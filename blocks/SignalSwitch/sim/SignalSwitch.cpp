#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// "Signal_out" = "Signal_in" as a float while "_switch_" is true, else a float
// zero, whatever the input's type.
class Signalswitch : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const float signal = readInput("Signal_in").toFloat();
        const bool on = readInput("_switch_").toBool();
        writeOutput("Signal_out", Variant(on ? signal : 0.0f));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Signal Switch", block<Signalswitch>("PXR Signal Switch"))
