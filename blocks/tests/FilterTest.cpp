#include "Response.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const rectangular = "PXR Rectangular Integration";
const char* const trapeze = "PXR Trapeze Integration";
const char* const differentiation = "PXR Differentiation";
const char* const smoothen = "PXR Smoothen";
const char* const average = "PXR Average";
const char* const rational = "PXR Cubic Rational Function";

std::vector<Value> channels(const std::vector<Variant>& values) {
    std::vector<Value> result;
    for (std::size_t k = 0; k < values.size(); ++k)
        result.push_back(in("channel_" + std::to_string(k + 1), values[k]));
    return result;
}

Case averageOf(const std::string& title, const Variant& number, float result) {
    std::vector<Value> given = channels({1, 2, 6, 100, 200, 300, 400, 500, 600, 700});
    given.push_back(in("number", number));
    return Case(title, average).given(given).writes({out("average_value", result)});
}

// The rational function of `signal` with the coefficients a_0 ... a_3 and
// b_0 ... b_3.
Case rationalOf(const std::string& title, const Variant& signal, const std::vector<double>& a,
                const std::vector<double>& b, float result) {
    return Case(title, rational)
        .given({in("signal_in", signal), in("a_0", a[0]), in("a_1", a[1]), in("a_2", a[2]), in("a_3", a[3]),
                in("b_0", b[0]), in("b_1", b[1]), in("b_2", b[2]), in("b_3", b[3])})
        .writes({out("signal_out", result)});
}

const std::vector<Case> filterCases{
    Case("rectangular integration of a constant", rectangular)
        .startWrites({state("sum", std::int32_t{0})})
        .given({in("signal", 2)})
        .after(500ms)
        .reads({in("signal"), state("sum")})
        .writes({state("sum", 1.0f), out("result", 1.0f)})
        .then()
        .after(500ms)
        .writes({state("sum", 2.0f), out("result", 2.0f)})
        .then()
        .after(500ms)
        .writes({state("sum", 3.0f), out("result", 3.0f)}),
    Case("rectangular integration over a step of minutes counts all of it", rectangular)
        .given({in("signal", 2)})
        .after(2min)
        .writes({state("sum", 240.0f), out("result", 240.0f)}),
    Case("trapeze integration of a constant", trapeze)
        .startWrites({state("sum", std::int32_t{0}), state("z_1", std::int32_t{0})})
        .given({in("signal", 2)})
        .after(500ms)
        .reads({in("signal"), state("sum"), state("z_1")})
        .writes({state("sum", 0.5f), state("z_1", 2.0f), out("result", 0.5f)})
        .then()
        .after(500ms)
        .writes({state("sum", 1.5f), state("z_1", 2.0f), out("result", 1.5f)})
        .then()
        .after(500ms)
        .writes({state("sum", 2.5f), state("z_1", 2.0f), out("result", 2.5f)}),
    Case("trapeze integration over no time adds nothing", trapeze)
        .given({in("signal", 2)})
        .writes({state("sum", 0.0f), state("z_1", 2.0f), out("result", 0.0f)}),
    Case("differentiation", differentiation)
        .startWrites({state("z_1", std::int32_t{0}), state("first_round", true)})
        .given({in("signal", 1)})
        .after(500ms)
        .reads({in("signal"), state("z_1"), state("first_round")})
        .writes({state("first_round", false), state("z_1", 1.0f), out("result", 0.0f)})
        .then()
        .given({in("signal", 3)})
        .after(500ms)
        .writes({state("z_1", 3.0f), out("result", 4.0f)}),
    Case("differentiation over no time gives no rate and keeps the sample", differentiation)
        .given({in("signal", 1)})
        .after(500ms)
        .writes({state("first_round", false), state("z_1", 1.0f), out("result", 0.0f)})
        .then()
        .given({in("signal", 2)})
        .writes({state("z_1", 1.0f), out("result", 0.0f)})
        .then()
        .given({in("signal", 3)})
        .after(500ms)
        .writes({state("z_1", 3.0f), out("result", 4.0f)}),
    Case("smoothing starts from zeros", smoothen)
        .startWrites({state("z_1", std::int32_t{0}), state("z_2", std::int32_t{0})})
        .given({in("signal", 3)})
        .reads({in("signal"), state("z_1"), state("z_2")})
        .writes({state("z_2", 0.0f), state("z_1", 3.0f), out("result", 1.0f)})
        .then()
        .writes({state("z_2", 3.0f), state("z_1", 3.0f), out("result", 2.0f)})
        .then()
        .writes({state("z_2", 3.0f), state("z_1", 3.0f), out("result", 3.0f)}),

    averageOf("average of the first three channels", 3, 3.0f)
        .reads({in("number"), in("channel_1"), in("channel_2"), in("channel_3"), in("channel_4"),
                in("channel_5"), in("channel_6"), in("channel_7"), in("channel_8"), in("channel_9"),
                in("channel_10")}),
    averageOf("average of no channel takes the first", 0, 1.0f),
    averageOf("average of a negative number takes the first", -5, 1.0f),
    averageOf("average of more than ten takes ten", 12, 280.9f),
    averageOf("average of all ten", 10, 280.9f),
    averageOf("average of two", 2, 1.5f),
    Case("average sums in single precision", average)
        .given({in("number", 2), in("channel_1", 16777216), in("channel_2", 1)})
        .writes({out("average_value", 8388608.0f)}),

    rationalOf("rational function of x is x", 2.5, {0, 1, 0, 0}, {1, 0, 0, 0}, 2.5f)
        .reads({in("signal_in"), in("a_0"), in("a_1"), in("a_2"), in("a_3"), in("b_0"), in("b_1"), in("b_2"),
                in("b_3")}),
    rationalOf("rational function one over x squared", 2, {1, 0, 0, 0}, {0, 0, 1, 0}, 0.25f),
    rationalOf("rational function of a cubic", -2, {1, 2, 3, 4}, {1, 0, 0, 0}, -23.0f),
    rationalOf("rational function with a zero denominator", 2, {1, 0, 0, 0}, {0, 0, 0, 0}, floatInfinity),
    rationalOf("rational function of zero over zero", 0, {0, 1, 0, 0}, {0, 0, 0, 0}, floatNan),
};

INSTANTIATE_TEST_SUITE_P(Filter, BlockCase, testing::ValuesIn(filterCases), caseName);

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
INSTANTIATE_TEST_SUITE_P(Filter, DifferenceEquation,
                         testing::Values(Filter{rectangular, {seconds}, {1, -1}, 0},
                                         Filter{trapeze, {seconds / 2, seconds / 2}, {1, -1}, 0},
                                         Filter{differentiation, {1 / seconds, -1 / seconds}, {1}, 1},
                                         Filter{smoothen, {1.0 / 3, 1.0 / 3, 1.0 / 3}, {1}, 0}),
                         [](const testing::TestParamInfo<Filter>& info) {
                             return testName(info.param.identifier);
                         });

TEST(RationalFunction, FollowsHornersScheme) {
    const std::vector<std::vector<double>> coefficients{
        {1, -2, 0.5, 0.25, 2, 1, 0, 1}, {0.5, 0, -1, 3, 1, -0.5, 0.25, 0}, {-4, 1, 1, 1, 3, 0, 2, 0.5}};
    for (const std::vector<double>& c : coefficients) {
        std::vector<Value> fixed;
        for (int k = 0; k < 4; ++k) {
            fixed.push_back(in("a_" + std::to_string(k), c[k]));
            fixed.push_back(in("b_" + std::to_string(k), c[4 + k]));
        }
        std::vector<Sample> samples;
        for (int k = -20; k <= 20; ++k)
            samples.push_back({k * 0.375f, 0ms});
        const std::vector<double> results = respond(rational, fixed, "signal_in", samples, "signal_out");
        ASSERT_EQ(results.size(), samples.size());
        for (std::size_t k = 0; k < samples.size(); ++k) {
            const double x = samples[k].value;
            const double numerator = ((c[3] * x + c[2]) * x + c[1]) * x + c[0];
            const double denominator = ((c[7] * x + c[6]) * x + c[5]) * x + c[4];
            EXPECT_TRUE(nearlyEqual(numerator / denominator, results[k])) << "x = " << x;
        }
    }
}

} // namespace
} // namespace blocks::test
