#include "blocks/families/EdgeTriggeredFlipFlop.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// Toggles on every rising edge of "C"; it has no T input.
class TfFlipFlop : public blocks::families::EdgeTriggeredFlipFlop {
public:
    using EdgeTriggeredFlipFlop::EdgeTriggeredFlipFlop;

protected:
    bool readInputs(bool state, bool& clock) override {
        clock = readInput("C").toBool();
        return !state;
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Leading Edge Driven T Flip-Flop",
              block<TfFlipFlop>("PXR Leading Edge Driven T Flip-Flop"))
