#include "blocks/frame/Library.h"
#include "blocks/frame/TimedBlock.h"

#include <cstdint>

namespace {

using namespace blocks::frame;

// Integrates "signal" over time by rectangles: the state variable "sum" grows
// by the signal times the time step, rounded to single precision, and is the
// "result".
class RIntegration : public TimedBlock<StepAlways> {
public:
    using TimedBlock::TimedBlock;

    void start() override {
        writeStateVariable("sum", Variant(std::int32_t{0}));
        startTiming();
    }

    void step() override {
        const float dt = timeStep();
        const float signal = readInput("signal").toFloat();
        const float sum = readStateVariable("sum").toFloat();
        const auto next = static_cast<float>(static_cast<double>(signal) * dt + sum);
        writeStateVariable("sum", Variant(next));
        writeOutput("result", Variant(next));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Rectangular Integration", block<RIntegration>("PXR Rectangular Integration"))
