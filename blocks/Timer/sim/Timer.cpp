#include "blocks/frame/Library.h"
#include "blocks/frame/TimedBlock.h"

#include <cstdint>

namespace {

using namespace blocks::frame;

// A stopwatch block: a rising edge of "start" while stopped starts it, a true
// "reset" stops it (also in the step of the edge), and "time" is the
// microseconds since the start while it runs, 0 while stopped. The state
// variables keep "start" of the step before ("prevStart") and whether it runs
// ("active").
class Timer : public TimedBlock<StepAlways> {
public:
    using TimedBlock::TimedBlock;

    // A timer found running when its program is activated again measures from
    // the activation, not from some earlier reading of the clock.
    void start() override { startTiming(); }

    void step() override {
        const bool start = readInput("start").toBool();
        const bool reset = readInput("reset").toBool();
        const bool previousStart = readStateVariable("prevStart").toBool();
        bool active = readStateVariable("active").toBool();
        if (!active && !previousStart && start) {
            active = true;
            startTiming();
        }
        if (reset)
            active = false;
        writeStateVariable("prevStart", Variant(start));
        writeStateVariable("active", Variant(active));
        writeOutput("time", Variant(std::uint64_t{active ? sinceMark() : 0}));
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Timer", block<Timer>("ZEB GmbH Timer"))
