#include "SwitchingControllers.h"

namespace blocks::test {
namespace {

const char* const twoLevel = "PXR Two-Level Controller/Hysteresis Loop";

// A two-level step from "condition" `before` that switches it to `after`
// (nothing is written when it stays in between).
Case hysteresis(const std::string& title, const Variant& value, const Variant& upper, const Variant& lower,
                bool before, std::vector<Value> switches, float result) {
    switches.push_back(out("result", result));
    return Case(title, twoLevel)
        .given({in("amplification", 5), in("upper", upper), in("value", value), in("lower", lower),
                state("condition", before)})
        .writes(switches);
}

const std::vector<Case> twoLevelControllerCases{
    Case("two-level hysteresis", twoLevel)
        .given(levels(5, 20, 25, 10))
        .reads({in("amplification"), in("upper"), in("value"), in("lower"), state("condition")})
        .writes({state("condition", true), out("result", 5.0f)})
        .then()
        .given({in("value", 15)})
        .reads({in("amplification"), in("upper"), in("value"), in("lower"), state("condition")})
        .writes({out("result", 5.0f)})
        .then()
        .given({in("value", 10)})
        .writes({state("condition", false), out("result", -5.0f)})
        .then()
        .given({in("value", 15)})
        .writes({out("result", -5.0f)}),
    hysteresis("two-level switches on at the upper threshold", 20, 20, 10, false, {state("condition", true)},
               5.0f),
    hysteresis("two-level switches off at the lower threshold", 10, 20, 10, true, {state("condition", false)},
               -5.0f),
    hysteresis("two-level with crossed thresholds switches off at the upper one", 5, 10, 20, true,
               {state("condition", false)}, -5.0f),
    hysteresis("two-level with crossed thresholds on the upper one switches off then on", 10, 10, 20, false,
               {state("condition", false), state("condition", true)}, 5.0f),
    hysteresis("two-level keeps its state for a NaN", doubleNan, 20, 10, true, {}, 5.0f),
};

INSTANTIATE_TEST_SUITE_P(TwoLevelController, BlockCase, testing::ValuesIn(twoLevelControllerCases), caseName);

} // namespace
} // namespace blocks::test
