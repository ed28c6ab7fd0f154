#include "Response.h"

#include <chrono>
#include <cmath>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

// A linear filter by its difference equation: a[0]·y[n] = Σ b[k]·x[n-k] -
// Σ a[k]·y[n-k] for k ≥ 1, from rest.
std::vector<double> filter(const std::vector<double>& b, const std::vector<double>& a,
                           const std::vector<Sample>& samples) {
    std::vector<double> x;
    std::vector<double> y;
    for (const Sample& sample : samples) {
        x.insert(x.begin(), sample.value);
        double sum = 0.0;
        for (std::size_t k = 0; k < b.size() && k < x.size(); ++k)
            sum += b[k] * x[k];
        for (std::size_t k = 1; k < a.size() && k <= y.size(); ++k)
            sum -= a[k] * y[k - 1];
        y.insert(y.begin(), sum / a[0]);
    }
    return {y.rbegin(), y.rend()};
}

struct Filter {
    const char* identifier;
    std::vector<double> b;
    std::vector<double> a;
    // The steps from which the block follows the filter.
    std::size_t from;
};

void PrintTo(const Filter& filter, std::ostream* out) {
    *out << filter.identifier;
}

// The period of the samples, and the same in seconds as the blocks see it.
const std::chrono::microseconds period = 20ms;
const double seconds = 0.02f;

class DifferenceEquation : public testing::TestWithParam<Filter> {};

TEST_P(DifferenceEquation, FollowsTheTransferFunction) {
    std::vector<Sample> samples;
    for (int k = 0; k < 80; ++k)
        samples.push_back({static_cast<float>(std::cos(k * 0.2) * 4.0 + (k % 7 == 0 ? 1.5 : 0.0)), period});
    const std::vector<double> results = respond(GetParam().identifier, {}, "signal", samples, "result");
    const std::vector<double> expected = filter(GetParam().b, GetParam().a, samples);
    ASSERT_EQ(results.size(), expected.size());
    for (std::size_t k = GetParam().from; k < expected.size(); ++k)
        EXPECT_TRUE(nearlyEqual(expected[k], results[k])) << "step " << k;
}

// Rectangles T/(1 - z^-1); trapezoids T/2·(1 + z^-1)/(1 - z^-1); the
// difference quotient (1 - z^-1)/T, whose first step is 0 by rule; the mean
// (1 + z^-1 + z^-2)/3.
INSTANTIATE_TEST_SUITE_P(
    Filter, DifferenceEquation,
    testing::Values(Filter{"PXR Rectangular Integration", {seconds}, {1, -1}, 0},
                    Filter{"PXR Trapeze Integration", {seconds / 2, seconds / 2}, {1, -1}, 0},
                    Filter{"PXR Differentiation", {1 / seconds, -1 / seconds}, {1}, 1},
                    Filter{"PXR Smoothen", {1.0 / 3, 1.0 / 3, 1.0 / 3}, {1}, 0}),
    [](const testing::TestParamInfo<Filter>& info) { return testName(info.param.identifier); });

} // namespace
} // namespace blocks::test
