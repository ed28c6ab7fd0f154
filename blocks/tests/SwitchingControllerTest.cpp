#include "Harness.h"

#include <limits>

namespace blocks::test {
namespace {

const char* const twoLevel = "PXR Two-Level Controller/Hysteresis Loop";
const char* const threeLevel = "PXR Three-Level Controller";
const char* const deadZone = "PXR Dead Zone Controller";

const double nan = std::numeric_limits<double>::quiet_NaN();

std::vector<Value> levels(const Variant& amplification, const Variant& upper, const Variant& value,
                          const Variant& lower) {
    return {in("amplification", amplification), in("upper", upper), in("value", value), in("lower", lower)};
}

const std::vector<Value> levelReads{in("amplification"), in("upper"), in("value"), in("lower")};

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

Case threeLevels(const std::string& title, const Variant& value, float result) {
    return Case(title, threeLevel).given(levels(2, 1, value, -1)).writes({out("result", result)});
}

Case deadZoneOf(const std::string& title, const Variant& value, double result) {
    return Case(title, deadZone).given(levels(2, 1, value, -1)).writes({out("result", result)});
}

const std::vector<Case> switchingControllerCases{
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
    hysteresis("two-level keeps its state for a NaN", nan, 20, 10, true, {}, 5.0f),

    threeLevels("three-level above", 3, 2.0f).reads(levelReads),
    threeLevels("three-level inside", 0, 0.0f),
    threeLevels("three-level on the lower threshold", -1, -2.0f),
    threeLevels("three-level on the upper threshold", 1, 2.0f),
    threeLevels("three-level of NaN", nan, 0.0f),
    Case("three-level with crossed thresholds", threeLevel)
        .given(levels(2, -1, 0.5, 1))
        .writes({out("result", 2.0f)})
        .then()
        .given({in("value", -1)})
        .writes({out("result", 2.0f)})
        .then()
        .given({in("value", -1.5)})
        .writes({out("result", -2.0f)}),

    deadZoneOf("dead zone below", -3, 4.0).reads(levelReads),
    deadZoneOf("dead zone inside", 0.5, 0.0),
    deadZoneOf("dead zone above", 4, -6.0),
    deadZoneOf("dead zone on an edge", 1, 0.0),
    deadZoneOf("dead zone computes in double precision", 1.1, (1.0 - 1.1) * 2.0),
    deadZoneOf("dead zone of NaN", nan, 0.0),
    Case("dead zone with crossed edges tests the lower one first", deadZone)
        .given(levels(1, -1, 0, 1))
        .writes({out("result", 1.0)}),
};

INSTANTIATE_TEST_SUITE_P(SwitchingController, BlockCase, testing::ValuesIn(switchingControllerCases), caseName);

} // namespace
} // namespace blocks::test
