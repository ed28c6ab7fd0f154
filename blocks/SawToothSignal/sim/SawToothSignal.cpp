#include "blocks/frame/Library.h"
#include "blocks/frame/TimedBlock.h"

namespace {

using namespace blocks::frame;

// A saw tooth in time: "signal" rises from 0 towards "maximum" over "periodT"
// seconds and falls back to 0 (the excess of a period is dropped). The state
// variable "sumT" holds the seconds into the period. The first step after
// `start` gives 0 and starts the timing; a "periodT" of 0 keeps the signal at
// 0.
class SawToothSignal : public TimedBlock<StepAlways> {
public:
    using TimedBlock::TimedBlock;

    void start() override {
        startTiming();
        writeStateVariable("sumT", Variant(0.0f));
        writeStateVariable("first_round", Variant(true));
    }

    void step() override {
        const float dt = timeStep();
        const float period = readInput("periodT").toFloat();
        const float maximum = readInput("maximum").toFloat();
        float time = readStateVariable("sumT").toFloat();
        float signal = 0.0f;
        if (readStateVariable("first_round").toBool()) {
            writeStateVariable("first_round", Variant(false));
        } else {
            time += dt;
            if (time >= period)
                time = 0.0f;
            writeStateVariable("sumT", Variant(time));
            signal = time * maximum / (period == 0.0f ? 1.0f : period);
        }
        writeOutput("signal", Variant(signal));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Saw Tooth Signal", block<SawToothSignal>("PXR Saw Tooth Signal"))
