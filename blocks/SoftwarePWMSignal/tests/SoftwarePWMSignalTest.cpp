#include "Harness.h"

#include <chrono>
#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const pwm = "PXR Software PWM Signal";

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

const std::vector<Case> softwarePWMSignalCases{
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
};

INSTANTIATE_TEST_SUITE_P(SoftwarePWMSignal, BlockCase, testing::ValuesIn(softwarePWMSignalCases), caseName);

} // namespace
} // namespace blocks::test
