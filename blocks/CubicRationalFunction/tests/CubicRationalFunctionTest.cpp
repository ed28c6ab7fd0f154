#include "Response.h"

#include <chrono>

namespace blocks::test {
namespace {

using namespace std::chrono_literals;

const char* const rational = "PXR Cubic Rational Function";

// The rational function of `signal` with the coefficients a_0 ... a_3 and
// b_0 ... b_3.
Case rationalOf(const std::string& title, const Variant& signal, const std::vector<double>& a,
                const std::vector<double>& b, float result) {
    return Case(title, rational)
        .given({in("signal_in", signal), in("a_0", a[0]), in("a_1", a[1]), in("a_2", a[2]), in("a_3", a[3]),
                in("b_0", b[0]), in("b_1", b[1]), in("b_2", b[2]), in("b_3", b[3])})
        .writes({out("signal_out", result)});
}

const std::vector<Case> cubicRationalFunctionCases{
    rationalOf("rational function of x is x", 2.5, {0, 1, 0, 0}, {1, 0, 0, 0}, 2.5f)
        .reads({in("signal_in"), in("a_0"), in("a_1"), in("a_2"), in("a_3"), in("b_0"), in("b_1"), in("b_2"),
                in("b_3")}),
    rationalOf("rational function one over x squared", 2, {1, 0, 0, 0}, {0, 0, 1, 0}, 0.25f),
    rationalOf("rational function of a cubic", -2, {1, 2, 3, 4}, {1, 0, 0, 0}, -23.0f),
    rationalOf("rational function with a zero denominator", 2, {1, 0, 0, 0}, {0, 0, 0, 0}, floatInfinity),
    rationalOf("rational function of zero over zero", 0, {0, 1, 0, 0}, {0, 0, 0, 0}, floatNan),
};

INSTANTIATE_TEST_SUITE_P(CubicRationalFunction, BlockCase, testing::ValuesIn(cubicRationalFunctionCases),
                         caseName);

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
