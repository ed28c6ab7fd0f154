#include "blocks/frame/Library.h"
#include "blocks/frame/TimedBlock.h"

namespace {

using namespace blocks::frame;

// The oscilloscope computes nothing: its dialog plots the block's channel
// inputs over "timestamp", the milliseconds since the run (or the activation
// of the block's program) started, pauses of a suspended run included.
class Scope : public TimedBlock<StepAlways> {
public:
    using TimedBlock::TimedBlock;

    void start() override { startTiming(); }

    void step() override {
        writeStateVariable("timestamp", Variant(static_cast<float>(static_cast<double>(sinceMark()) / 1000)));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Oscilloscope", block<Scope>("ZEB GmbH Oscilloscope"))
