#include "blocks/frame/Library.h"
#include "blocks/frame/TimedBlock.h"

#include <cstdint>

namespace {

using namespace blocks::frame;

// A pulse-width modulated signal in time: "signal" is true for the first
// "duty_cycle" percent (clamped to 0 ... 100) of every "period" microseconds.
// The state variable "time" holds the microseconds into the period; a
// "period" of 0 keeps it at 0 and the signal false.
class SoftwarePwm : public TimedBlock<StepAlways> {
public:
    using TimedBlock::TimedBlock;

    void start() override {
        writeStateVariable("time", Variant(std::uint32_t{0}));
        startTiming();
    }

    void step() override {
        const auto elapsed = static_cast<std::uint32_t>(lap());
        const std::uint32_t period = readInput("period").toUInt32();
        double duty = readInput("duty_cycle").toDouble();
        if (duty > 100.0)
            duty = 100.0;
        if (!(duty > 0.0))
            duty = 0.0;
        const double threshold = duty / 100.0 * period;
        std::uint32_t time = readStateVariable("time").toUInt32();
        time = period != 0 ? (time + elapsed) % period : 0;
        writeStateVariable("time", Variant(time));
        writeOutput("signal", Variant(time < threshold));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Software PWM Signal", block<SoftwarePwm>("PXR Software PWM Signal"))
