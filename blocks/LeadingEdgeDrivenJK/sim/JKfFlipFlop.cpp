#include "blocks/families/EdgeTriggeredFlipFlop.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// On a rising edge of "C": "J" sets, "K" clears, both toggle, neither holds.
class JKfFlipFlop : public blocks::families::EdgeTriggeredFlipFlop {
public:
    using EdgeTriggeredFlipFlop::EdgeTriggeredFlipFlop;

protected:
    bool readInputs(bool state, bool& clock) override {
        const bool j = readInput("J").toBool();
        clock = readInput("C").toBool();
        const bool k = readInput("K").toBool();
        if (j && k)
            return !state;
        return j || (!k && state);
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Leading Edge Driven JK Flip-Flop",
              block<JKfFlipFlop>("PXR Leading Edge Driven JK Flip-Flop"))
