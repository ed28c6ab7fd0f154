#include "Harness.h"

#include <chrono>
#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const constant = "ZEB GmbH Constant";
const char* const stepFunction = "ZEB GmbH Step Function";
const char* const ramp = "PXR Ramp Signal";
const char* const sawTooth = "PXR Saw Tooth Signal";
const char* const pwm = "PXR Software PWM Signal";
const char* const pwmGenerator = "HNT PWM Generator";

const Variant constantText("on");
const Variant constantInt8(std::int8_t{-128});
const Variant unset;

// A constant hands on the very value it reads.
Case constantOf(const std::string& title, const Variant& value) {
    return Case(title, constant).given({in("value", value)}).reads({in("value")}).writes({out("out", value)});
}

std::vector<Value> stair(double counter, std::uint32_t steps) {
    return {state("counter", counter), state("intervalCounter", steps), out("ticks", counter)};
}

// A ramp step that outputs `signal` and moves on to the next: `sum` and the
// steps done, or back to the start.
std::vector<Value> rampStep(float sum, float signal, float done) {
    return {state("sum", sum), out("signal", signal), state("periods_done", done)};
}
std::vector<Value> rampEnd(float sum, float signal) {
    return {state("sum", sum), out("signal", signal), state("sum", 0.0f), state("periods_done", 0.0f)};
}

std::vector<Value> pulse(std::uint32_t time, bool signal) {
    return {state("time", time), out("signal", signal)};
}

// A software PWM over one period step from the time `time` into it.
Case pwmOf(const std::string& title, const Variant& period, const Variant& duty, std::uint32_t time,
           std::chrono::microseconds after, std::uint32_t next, bool signal) {
    return Case(title, pwm)
        .given({in("period", period), in("duty_cycle", duty), state("time", time)})
        .after(after)
        .writes(pulse(next, signal));
}

const std::vector<Case> sourceCases{
    constantOf("constant of a text", constantText),
    constantOf("constant of an int8", constantInt8),
    constantOf("constant of an unset value", unset),

    Case("step function climbs every third step", stepFunction)
        .atStart(
            {state("resetOnStart", true), state("counter", 7.0), state("intervalCounter", std::uint32_t{2})})
        .startWrites({state("counter", 0.0), state("intervalCounter", std::uint32_t{0})})
        .given({in("reset", false), in("interval", 3), in("step", 1.5)})
        .reads({state("counter"), state("intervalCounter"), in("reset"), in("interval"), in("step")})
        .writes(stair(0.0, 1))
        .then()
        .writes(stair(0.0, 2))
        .then()
        .writes(stair(1.5, 0))
        .then()
        .writes(stair(1.5, 1))
        .then()
        .writes(stair(1.5, 2))
        .then()
        .writes(stair(3.0, 0))
        .then()
        .given({in("reset", true)})
        .writes(stair(0.0, 0))
        .then()
        .given({in("reset", false)})
        .writes(stair(0.0, 1)),
    Case("step function with an interval of one or zero climbs every step", stepFunction)
        .given({state("counter", 0.0), in("interval", 1), in("step", 2)})
        .writes(stair(2.0, 0))
        .then()
        .given({in("interval", 0)})
        .writes(stair(4.0, 0)),
    Case("step function without reset on start continues", stepFunction)
        .atStart(
            {state("resetOnStart", false), state("counter", 7.0), state("intervalCounter", std::uint32_t{2})})
        .startWrites({})
        .given({in("interval", 3), in("step", 1)})
        .writes(stair(8.0, 0)),

    Case("ramp of three periods", ramp)
        .startWrites({state("sum", 0.0f), state("periods_done", 0.0f)})
        .given({in("steps", 2), in("period", 3), in("reset", false)})
        .reads({in("steps"), in("period"), in("reset"), state("sum"), state("periods_done")})
        .writes(rampStep(2.0f, 0.0f, 1.0f))
        .then()
        .writes(rampStep(4.0f, 2.0f, 2.0f))
        .then()
        .writes(rampStep(6.0f, 4.0f, 3.0f))
        .then()
        .writes(rampEnd(8.0f, 6.0f))
        .then()
        .writes(rampStep(2.0f, 0.0f, 1.0f)),
    Case("ramp reset gives zero in its step", ramp)
        .given({in("steps", 2), in("period", 3), in("reset", false)})
        .writes(rampStep(2.0f, 0.0f, 1.0f))
        .then()
        .writes(rampStep(4.0f, 2.0f, 2.0f))
        .then()
        .given({in("reset", true)})
        .writes({state("sum", 0.0f), state("periods_done", 0.0f), state("sum", 2.0f), out("signal", 0.0f),
                 state("periods_done", 1.0f)})
        .then()
        .given({in("reset", false)})
        .writes(rampStep(4.0f, 2.0f, 2.0f)),
    Case("ramp of period zero stays at zero", ramp)
        .given({in("steps", 2), in("period", 0)})
        .writes(rampEnd(2.0f, 0.0f))
        .then()
        .writes(rampEnd(2.0f, 0.0f)),

    Case("saw tooth in quarter periods", sawTooth)
        .startWrites({state("sumT", 0.0f), state("first_round", true)})
        .given({in("periodT", 1), in("maximum", 10)})
        .after(250ms)
        .reads({in("periodT"), in("maximum"), state("sumT"), state("first_round")})
        .writes({state("first_round", false), out("signal", 0.0f)})
        .then()
        .after(250ms)
        .writes({state("sumT", 0.25f), out("signal", 2.5f)})
        .then()
        .after(250ms)
        .writes({state("sumT", 0.5f), out("signal", 5.0f)})
        .then()
        .after(250ms)
        .writes({state("sumT", 0.75f), out("signal", 7.5f)})
        .then()
        .after(250ms)
        .writes({state("sumT", 0.0f), out("signal", 0.0f)})
        .then()
        .after(250ms)
        .writes({state("sumT", 0.25f), out("signal", 2.5f)}),
    Case("saw tooth falls with a negative maximum", sawTooth)
        .given({in("periodT", 2), in("maximum", -4)})
        .after(500ms)
        .writes({state("first_round", false), out("signal", 0.0f)})
        .then()
        .after(500ms)
        .writes({state("sumT", 0.5f), out("signal", -1.0f)}),
    Case("saw tooth of period zero stays at zero", sawTooth)
        .given({in("periodT", 0), in("maximum", 10)})
        .writes({state("first_round", false), out("signal", 0.0f)})
        .then()
        .after(250ms)
        .writes({state("sumT", 0.0f), out("signal", 0.0f)}),
    Case("saw tooth over no time stands still", sawTooth)
        .given({in("periodT", 1), in("maximum", 10), state("first_round", false), state("sumT", 0.5f)})
        .writes({state("sumT", 0.5f), out("signal", 5.0f)}),

    Case("software PWM at a quarter duty", pwm)
        .startWrites({state("time", std::uint32_t{0})})
        .given({in("period", 1000), in("duty_cycle", 25)})
        .after(100us)
        .reads({in("period"), in("duty_cycle"), state("time")})
        .writes(pulse(100, true))
        .then()
        .after(149us)
        .writes(pulse(249, true))
        .then()
        .after(1us)
        .writes(pulse(250, false))
        .then()
        .after(800us)
        .writes(pulse(50, true)),
    pwmOf("software PWM above full duty is always on", 1000, 150, 0, 999us, 999, true),
    pwmOf("software PWM below no duty is always off", 1000, -10, 0, 1us, 1, false),
    pwmOf("software PWM at no duty is off", 1000, 0, 0, 1us, 1, false),
    pwmOf("software PWM with a NaN duty is off", 1000, std::numeric_limits<double>::quiet_NaN(), 0, 1us, 1,
          false),
    pwmOf("software PWM of period zero", 0, 50, 7, 100us, 0, false),
    pwmOf("software PWM time wraps at 32 bits", 1000, 50, 4294967290u, 10us, 4, true),
    pwmOf("software PWM counts a step of seconds in full", 3000, 50, 0, 5s, 2000, false),

    Case("PWM generator does nothing", pwmGenerator).reads({}).writes({}),
};

INSTANTIATE_TEST_SUITE_P(Source, BlockCase, testing::ValuesIn(sourceCases), caseName);

} // namespace
} // namespace blocks::test
