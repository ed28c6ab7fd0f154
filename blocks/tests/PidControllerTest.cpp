#include "Response.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const p = "PXR Discrete Proportional Controller";
const char* const piController = "PXR Discrete Proportional Integral Controller";
const char* const pd = "PXR Discrete Proportional Differential Controller";
const char* const pid = "PXR Discrete PID Controller";
const char* const pidAw = "PXR Discrete PID Controller with Anti-WindUp";

std::vector<Value> pidStartWrites() {
    return {state("differentiator", std::int32_t{0}), state("integrator", std::int32_t{0}),
            state("first_round", true)};
}

std::vector<Value> pidGains(double kp, double ki, double kd) {
    return {in("pcoefficient", kp), in("icoefficient", ki), in("dcoefficient", kd)};
}

std::vector<Value> with(std::vector<Value> values, const std::vector<Value>& more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

const std::vector<Case> pidControllerCases{
    Case("P controller", p)
        .given({in("deviation", 2), in("pcoefficient", 3)})
        .reads({in("deviation"), in("pcoefficient")})
        .writes({out("result", 6.0f)})
        .after(1s)
        .then()
        .writes({out("result", 6.0f)})
        .after(0s),
    Case("P controller rounds the product to single precision", p)
        .given({in("deviation", 0.1), in("pcoefficient", 3)})
        .writes({out("result", static_cast<float>(0.1f * 3.0))}),

    Case("PI integrates from the first step on", piController)
        .startWrites({state("value", std::int32_t{0})})
        .given({in("deviation", 2), in("pcoefficient", 1), in("icoefficient", 0.5)})
        .after(10ms)
        .reads({in("deviation"), in("pcoefficient"), in("icoefficient"), state("value")})
        .writes({state("value", 2.0f), out("result", 2.01f)}),
    Case("PI: a step twice as long doubles the integral part", piController)
        .given({in("deviation", 1), in("pcoefficient", 0), in("icoefficient", 100)})
        .after(10ms)
        .writes({state("value", 1.0f), out("result", 1.0f)})
        .then()
        .given({in("deviation", 0)})
        .after(20ms)
        .writes({state("value", 1.0f), out("result", 2.0f)}),
    Case("PI: a step of many seconds counts in full", piController)
        .given({in("deviation", 1), in("pcoefficient", 0), in("icoefficient", 1)})
        .after(10ms)
        .writes({state("value", 1.0f), out("result", 0.01f)})
        .then()
        .given({in("deviation", 0)})
        .after(30s)
        .writes({state("value", 1.0f), out("result", 30.0f)}),

    Case("PD first step is proportional only", pd)
        .startWrites({state("value", std::int32_t{0}), state("first_round", true)})
        .given({in("deviation", 2), in("pcoefficient", 3), in("dcoefficient", 0.1)})
        .after(10ms)
        .reads(
            {in("deviation"), in("pcoefficient"), in("dcoefficient"), state("value"), state("first_round")})
        .writes({state("first_round", false), state("value", 2.0f), out("result", 6.0f)})
        .then()
        .given({in("deviation", 4)})
        .after(10ms)
        .writes({state("value", 4.0f), out("result", 32.0f)}),
    Case("PD: a step without time has no differential part and keeps the sample", pd)
        .given({in("deviation", 2), in("pcoefficient", 1), in("dcoefficient", 1)})
        .after(10ms)
        .writes({state("first_round", false), state("value", 2.0f), out("result", 2.0f)})
        .then()
        .given({in("deviation", 3)})
        .after(0s)
        .writes({state("value", 2.0f), out("result", 3.0f)})
        .then()
        .after(500ms)
        .writes({state("value", 3.0f), out("result", 5.0f)}),
    Case("PD with a zero gain and no time writes no NaN", pd)
        .given({in("deviation", 2), in("pcoefficient", 1), in("dcoefficient", 0)})
        .writes({state("first_round", false), state("value", 2.0f), out("result", 2.0f)})
        .then()
        .writes({state("value", 2.0f), out("result", 2.0f)}),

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

INSTANTIATE_TEST_SUITE_P(PidController, BlockCase, testing::ValuesIn(pidControllerCases), caseName);

// A discrete PID controller written plainly: the integral part is the running
// sum of the deviations times Ki and the time step, the differential part the
// change of the deviation per second times Kd. A step of no time has no
// differential part and keeps its deviation for the next; with limits, a
// limited step adds nothing to the integral sum.
struct ReferencePid {
    double kp, ki, kd;
    std::optional<std::pair<double, double>> limits;
    // Only a controller with a differential part has a proportional first step.
    bool first;
    double sum = 0.0;
    double previous = 0.0;

    double step(double e, double dt) {
        const double sumBefore = sum;
        sum += e;
        double u = kp * e;
        if (!first) {
            u += ki * sum * dt;
            if (dt > 0.0)
                u += kd * (e - previous) / dt;
        }
        if (first || dt > 0.0)
            previous = e;
        first = false;
        if (limits && limits->first > limits->second && (u > limits->first || u < limits->second)) {
            u = std::clamp(u, limits->second, limits->first);
            sum = sumBefore;
        }
        return u;
    }
};

struct Controller {
    const char* identifier;
    double kp, ki, kd;
    std::optional<std::pair<double, double>> limits;
    bool differential;
};

void PrintTo(const Controller& controller, std::ostream* out) {
    *out << controller.identifier;
}

// A deviation that swings and changes its step period, with a step of no time
// and one of many seconds, a chart step's time slice.
std::vector<Sample> deviations() {
    const std::chrono::microseconds periods[] = {10ms, 10ms, 20ms, 0ms, 5ms, 10ms, 7s, 10ms, 1ms, 10ms};
    std::vector<Sample> samples;
    for (int k = 0; k < 60; ++k)
        samples.push_back({static_cast<float>(3.0 * std::sin(k * 0.3) + 0.25 * (k % 4)), periods[k % 10]});
    return samples;
}

class Reference : public testing::TestWithParam<Controller> {};

TEST_P(Reference, FollowsAPlainPidController) {
    const Controller& controller = GetParam();
    std::vector<Value> fixed{in("pcoefficient", controller.kp), in("icoefficient", controller.ki),
                             in("dcoefficient", controller.kd)};
    if (controller.limits) {
        fixed.push_back(in("upper_limit", controller.limits->first));
        fixed.push_back(in("lower_limit", controller.limits->second));
    }
    const std::vector<Sample> samples = deviations();
    const std::vector<double> results = respond(controller.identifier, fixed, "deviation", samples, "result");
    ASSERT_EQ(results.size(), samples.size());
    ReferencePid reference{controller.kp, controller.ki, controller.kd, controller.limits,
                           controller.differential};
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const double expected = reference.step(samples[k].value, samples[k].after.count() / 1e6);
        EXPECT_TRUE(nearlyEqual(expected, results[k])) << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PidController, Reference,
    testing::Values(Controller{p, 1.5, 0, 0, {}, false}, Controller{piController, 1.5, 0.8, 0, {}, false},
                    Controller{pd, 1.5, 0, 0.05, {}, true}, Controller{pid, 1.5, 0.8, 0.05, {}, true},
                    Controller{pidAw, 1.5, 0.8, 0.05, std::make_pair(4.0, -2.5), true}),
    [](const testing::TestParamInfo<Controller>& info) { return testName(info.param.identifier); });

} // namespace
} // namespace blocks::test
