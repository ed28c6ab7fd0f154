#include "Harness.h"

#include <chrono>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const sawTooth = "PXR Saw Tooth Signal";

const std::vector<Case> sawToothSignalCases{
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
};

INSTANTIATE_TEST_SUITE_P(SawToothSignal, BlockCase, testing::ValuesIn(sawToothSignalCases), caseName);

} // namespace
} // namespace blocks::test
