#include "blocks/families/EdgeTriggeredFlipFlop.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// On a rising edge of "C" while the clock enable "CE" is true, takes "D".
class DfFlipFlop : public blocks::families::EdgeTriggeredFlipFlop {
public:
    using EdgeTriggeredFlipFlop::EdgeTriggeredFlipFlop;

protected:
    bool readInputs(bool state, bool& clock) override {
        const bool d = readInput("D").toBool();
        clock = readInput("C").toBool();
        const bool enabled = readInput("CE").toBool();
        return enabled ? d : state;
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Leading Edge Driven D Flip-Flop",
              block<DfFlipFlop>("PXR Leading Edge Driven D Flip-Flop"))
