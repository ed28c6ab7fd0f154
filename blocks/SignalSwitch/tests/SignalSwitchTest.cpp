#include "Harness.h"

#include <limits>

namespace blocks::test {
namespace {

const char* const signalSwitch = "PXR Signal Switch";

const std::vector<Case> signalSwitchCases{
    Case("signal switch on passes the input as a float", signalSwitch)
        .given({in("Signal_in", 3), in("_switch_", true)})
        .reads({in("Signal_in"), in("_switch_")})
        .writes({out("Signal_out", 3.0f)})
        .then()
        .given({in("Signal_in", 0.1)})
        .writes({out("Signal_out", 0.1f)}),
    Case("signal switch off writes a float zero", signalSwitch)
        .given({in("Signal_in", -12.5), in("_switch_", false)})
        .reads({in("Signal_in"), in("_switch_")})
        .writes({out("Signal_out", 0.0f)}),
    Case("signal switch passes NaN", signalSwitch)
        .given({in("Signal_in", std::numeric_limits<double>::quiet_NaN()), in("_switch_", 1)})
        .writes({out("Signal_out", std::numeric_limits<float>::quiet_NaN())}),
};

INSTANTIATE_TEST_SUITE_P(SignalSwitch, BlockCase, testing::ValuesIn(signalSwitchCases), caseName);

} // namespace
} // namespace blocks::test
