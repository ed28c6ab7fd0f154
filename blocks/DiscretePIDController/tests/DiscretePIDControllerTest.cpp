#include "PidControllers.h"

#include <chrono>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const pid = "PXR Discrete PID Controller";

const std::vector<Case> discretePIDControllerCases{
    Case("PID first step after start", pid)
        .startWrites(pidStartWrites())
        .given(with({in("deviation", 2)}, pidGains(3, 0.5, 0.1)))
        .after(10ms)
        .reads({in("deviation"), in("pcoefficient"), in("icoefficient"), in("dcoefficient"),
                state("differentiator"), state("integrator"), state("first_round")})
        .writes({state("first_round", false), state("integrator", 2.0f), state("differentiator", 2.0f),
                 out("result", 6.0f)}),
    Case("PID second step", pid)
        .given(with({in("deviation", 2)}, pidGains(1, 0.5, 0.1)))
        .after(10ms)
        .writes({state("first_round", false), state("integrator", 2.0f), state("differentiator", 2.0f),
                 out("result", 2.0f)})
        .then()
        .given({in("deviation", 4)})
        .after(10ms)
        .writes({state("integrator", 6.0f), state("differentiator", 4.0f), out("result", 24.03f)}),
    Case("PID: a step without time keeps the integral sum growing", pid)
        .given(with({in("deviation", 2)}, pidGains(1, 1, 1)))
        .after(10ms)
        .writes({state("first_round", false), state("integrator", 2.0f), state("differentiator", 2.0f),
                 out("result", 2.0f)})
        .then()
        .given({in("deviation", 4)})
        .after(0s)
        .writes({state("integrator", 6.0f), state("differentiator", 2.0f), out("result", 4.0f)}),
};

INSTANTIATE_TEST_SUITE_P(DiscretePIDController, BlockCase, testing::ValuesIn(discretePIDControllerCases),
                         caseName);

} // namespace
} // namespace blocks::test
