#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <cmath>

namespace {

using namespace blocks::frame;

// Reports a rise of "signal_in" in "signal_up" and a fall in "signal_down".
// An input declared "bool" rises from false to true; any other rises or falls
// by more than "tolerance" as a double (exactly the tolerance is no edge). The
// value is kept as it was read, in its own type, in "old_signal" for the next
// step.
class EdgeDetector : public Block<StepAlways> {
public:
    using Block::Block;

    void step() override {
        const bool boolean = getInputProperty("signal_in", "type").toString() == "bool";
        const Variant signal = readInput("signal_in");
        const Variant old = readStateVariable("old_signal");
        bool up = false;
        bool down = false;
        if (boolean) {
            up = !old.toBool() && signal.toBool();
            down = old.toBool() && !signal.toBool();
        } else {
            const double tolerance = readInput("tolerance").toDouble();
            const double change = signal.toDouble() - old.toDouble();
            up = change > 0.0 && std::fabs(change) > tolerance;
            down = change < 0.0 && std::fabs(change) > tolerance;
        }
        writeOutput("signal_up", Variant(up));
        writeOutput("signal_down", Variant(down));
        writeStateVariable("old_signal", signal);
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Edge Detector", block<EdgeDetector>("PXR Edge Detector"))
