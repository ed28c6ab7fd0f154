#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <cstdint>

namespace {

using namespace blocks::frame;

// A staircase counted in steps: "ticks" rises by "step" at every "interval"-th
// step (at every step for an interval of 0 or 1). The state variables
// "counter" (the height) and "intervalCounter" (the steps into the current
// stair) start again on a true "reset" input, and at `start` where
// "resetOnStart" is true.
class StepFunction : public Block<StepAlways> {
public:
    using Block::Block;

    void start() override {
        if (readStateVariable("resetOnStart").toBool()) {
            writeStateVariable("counter", Variant(0.0));
            writeStateVariable("intervalCounter", Variant(std::uint32_t{0}));
        }
    }

    void step() override {
        double counter = readStateVariable("counter").toDouble();
        std::uint32_t steps = readStateVariable("intervalCounter").toUInt32();
        const bool reset = readInput("reset").toBool();
        const std::uint32_t interval = readInput("interval").toUInt32();
        const double height = readInput("step").toDouble();
        if (reset) {
            steps = 0;
            counter = 0.0;
        } else if (++steps >= interval) {
            steps = 0;
            counter += height;
        }
        writeStateVariable("counter", Variant(counter));
        writeStateVariable("intervalCounter", Variant(steps));
        writeOutput("ticks", Variant(counter));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Step Function", block<StepFunction>("ZEB GmbH Step Function"))
