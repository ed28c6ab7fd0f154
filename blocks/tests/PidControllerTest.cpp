#include "Response.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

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
    testing::Values(Controller{"PXR Discrete Proportional Controller", 1.5, 0, 0, {}, false},
                    Controller{"PXR Discrete Proportional Integral Controller", 1.5, 0.8, 0, {}, false},
                    Controller{"PXR Discrete Proportional Differential Controller", 1.5, 0, 0.05, {}, true},
                    Controller{"PXR Discrete PID Controller", 1.5, 0.8, 0.05, {}, true},
                    Controller{"PXR Discrete PID Controller with Anti-WindUp", 1.5, 0.8, 0.05,
                               std::make_pair(4.0, -2.5), true}),
    [](const testing::TestParamInfo<Controller>& info) { return testName(info.param.identifier); });

} // namespace
} // namespace blocks::test
