#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// A ramp counted in steps: "signal" runs 0, h, 2h, ... P·h and starts again at
// 0, one ramp taking P + 1 steps, for "steps" h and "period" P. A "period" of
// 0 or less keeps it at 0. The state variables "sum" (the next output) and
// "periods_done" (the steps into the ramp) start again at `start` and on a
// true "reset" input, which gives 0 in its own step.
class RampSignal : public Block<StepAlways> {
public:
    using Block::Block;

    void start() override { restart(); }

    void step() override {
        const float increase = readInput("steps").toFloat();
        const float period = readInput("period").toFloat();
        if (readInput("reset").toBool())
            restart();
        const float sum = readStateVariable("sum").toFloat();
        writeStateVariable("sum", Variant(sum + increase));
        writeOutput("signal", Variant(sum));
        const float done = readStateVariable("periods_done").toFloat();
        if (done >= period)
            restart();
        else
            writeStateVariable("periods_done", Variant(done + 1.0f));
    }

private:
    void restart() {
        writeStateVariable("sum", Variant(0.0f));
        writeStateVariable("periods_done", Variant(0.0f));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Ramp Signal", block<RampSignal>("PXR Ramp Signal"))
