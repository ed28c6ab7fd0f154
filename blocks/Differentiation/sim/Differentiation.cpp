#include "blocks/families/Rate.h"
#include "blocks/frame/Library.h"
#include "blocks/frame/TimedBlock.h"

#include <cstdint>

namespace {

using namespace blocks::frame;

// "result" = the change of "signal" since the step before ("z_1") per second
// of the time step, in double precision rounded to single. The first step
// after `start` gives 0.
class Differentiation : public TimedBlock<StepAlways> {
public:
    using TimedBlock::TimedBlock;

    void start() override {
        startTiming();
        writeStateVariable("z_1", Variant(std::int32_t{0}));
        writeStateVariable("first_round", Variant(true));
    }

    void step() override {
        const float dt = timeStep();
        const float signal = readInput("signal").toFloat();
        const blocks::families::Rate rate{signal, readStateVariable("z_1").toFloat(), dt};
        const bool firstRound = readStateVariable("first_round").toBool();
        float result = 0.0f;
        if (firstRound)
            writeStateVariable("first_round", Variant(false));
        else if (rate.measured())
            result = static_cast<float>(rate.change() / dt);
        writeStateVariable("z_1", Variant(firstRound ? signal : rate.kept()));
        writeOutput("result", Variant(result));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Differentiation", block<Differentiation>("PXR Differentiation"))
