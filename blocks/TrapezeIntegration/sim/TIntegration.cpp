#include "blocks/frame/Library.h"
#include "blocks/frame/TimedBlock.h"

#include <cstdint>

namespace {

using namespace blocks::frame;

// Integrates "signal" over time by trapezoids: the state variable "sum" grows
// by the mean of the signal and the one before ("z_1", 0 after `start`) times
// the time step, rounded to single precision once, and is the "result".
class TIntegration : public TimedBlock<StepAlways> {
public:
    using TimedBlock::TimedBlock;

    void start() override {
        writeStateVariable("sum", Variant(std::int32_t{0}));
        writeStateVariable("z_1", Variant(std::int32_t{0}));
        startTiming();
    }

    void step() override {
        const float dt = timeStep();
        const float signal = readInput("signal").toFloat();
        const float sum = readStateVariable("sum").toFloat();
        const float previous = readStateVariable("z_1").toFloat();
        const auto next = static_cast<float>((static_cast<double>(previous) + signal) * dt * 0.5 + sum);
        writeStateVariable("sum", Variant(next));
        writeStateVariable("z_1", Variant(signal));
        writeOutput("result", Variant(next));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Trapeze Integration", block<TIntegration>("PXR Trapeze Integration"))
