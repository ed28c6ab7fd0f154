#include "Harness.h"

namespace blocks::test {
namespace {

const char* const ramp = "PXR Ramp Signal";

// A ramp step that outputs `signal` and moves on to the next: `sum` and the
// steps done, or back to the start.
std::vector<Value> rampStep(float sum, float signal, float done) {
    return {state("sum", sum), out("signal", signal), state("periods_done", done)};
}
std::vector<Value> rampEnd(float sum, float signal) {
    return {state("sum", sum), out("signal", signal), state("sum", 0.0f), state("periods_done", 0.0f)};
}

const std::vector<Case> rampSignalCases{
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
};

INSTANTIATE_TEST_SUITE_P(RampSignal, BlockCase, testing::ValuesIn(rampSignalCases), caseName);

} // namespace
} // namespace blocks::test
