#include "PidControllers.h"

#include <chrono>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const pidAw = "PXR Discrete PID Controller with Anti-WindUp";

const std::vector<Case> discretePIDControllerWithAntiWindUpCases{
    Case("anti-windup cuts at the upper limit and keeps the integral sum", pidAw)
        .startWrites(pidStartWrites())
        .given(with(with({in("deviation", 5)}, pidGains(1, 0, 0)),
                    {in("upper_limit", 1), in("lower_limit", -1)}))
        .after(10ms)
        .reads({in("deviation"), in("pcoefficient"), in("icoefficient"), in("dcoefficient"),
                in("upper_limit"), in("lower_limit"), state("differentiator"), state("integrator"),
                state("first_round")})
        .writes({state("first_round", false), state("integrator", 0.0f), state("differentiator", 5.0f),
                 out("result", 1.0f)})
        .then()
        .given({in("deviation", -5)})
        .after(10ms)
        .writes({state("integrator", 0.0f), state("differentiator", -5.0f), out("result", -1.0f)})
        .then()
        .given({in("deviation", 0.5)})
        .after(10ms)
        .writes({state("integrator", 0.5f), state("differentiator", 0.5f), out("result", 0.5f)}),
    Case("anti-windup with limits that do not lie apart limits nothing", pidAw)
        .given(
            with(with({in("deviation", 5)}, pidGains(1, 0, 0)), {in("upper_limit", 0), in("lower_limit", 0)}))
        .after(10ms)
        .writes({state("first_round", false), state("integrator", 5.0f), state("differentiator", 5.0f),
                 out("result", 5.0f)}),
};

INSTANTIATE_TEST_SUITE_P(DiscretePIDControllerWithAntiWindUp, BlockCase,
                         testing::ValuesIn(discretePIDControllerWithAntiWindUpCases), caseName);

} // namespace
} // namespace blocks::test
