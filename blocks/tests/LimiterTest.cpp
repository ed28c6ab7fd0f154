#include "Harness.h"

#include <limits>

namespace blocks::test {
namespace {

const char* const upper = "PXR Upper Signal Limiter";
const char* const lower = "PXR Lower Signal Limiter";
const char* const alert = "PXR Tolerance Alert";
const char* const hold = "ZEB GmbH Hold Element";

const double nan = std::numeric_limits<double>::quiet_NaN();

Case limit(const std::string& title, const std::string& identifier, const Variant& signal,
           const Variant& bound, float result) {
    return Case(title, identifier)
        .given({in("Signal_in", signal), in("Limit", bound)})
        .writes({out("Signal_out", result)});
}

Case watch(const std::string& title, const Variant& signal, const Variant& upperLimit,
           const Variant& lowerLimit, bool raised) {
    return Case(title, alert)
        .given({in("Signal_in", signal), in("Upper_Limit", upperLimit), in("Lower_Limit", lowerLimit)})
        .writes({out("Signal_out", raised)});
}

const Variant one(1);
const Variant two("two");
const Variant three(3.0f);
const Variant yes(true);
const Variant initial(std::int16_t{-1});

const std::vector<Case> limiterCases{
    limit("upper limiter above the limit", upper, 7, 5, 5.0f).reads({in("Signal_in"), in("Limit")}),
    limit("upper limiter on the limit", upper, 5, 5, 5.0f),
    limit("upper limiter below the limit", upper, 3, 5, 3.0f),
    limit("upper limiter rounds to single precision", upper, 0.1, 5, 0.1f),
    limit("upper limiter passes a NaN signal", upper, nan, 5, floatNan),
    limit("upper limiter with a NaN limit passes the signal", upper, 7, nan, 7.0f),
    limit("lower limiter below the limit", lower, 3, 5, 5.0f).reads({in("Signal_in"), in("Limit")}),
    limit("lower limiter on the limit", lower, 5, 5, 5.0f),
    limit("lower limiter above the limit", lower, 7, 5, 7.0f),
    limit("lower limiter passes a NaN signal", lower, nan, 5, floatNan),
    limit("lower limiter with a NaN limit passes the signal", lower, 3, nan, 3.0f),

    watch("tolerance alert on the upper limit", 10, 10, 0, false)
        .reads({in("Signal_in"), in("Upper_Limit"), in("Lower_Limit")}),
    watch("tolerance alert on the lower limit", 0, 10, 0, false),
    watch("tolerance alert above", 10.5, 10, 0, true),
    watch("tolerance alert below", -0.1, 10, 0, true),
    watch("tolerance alert inside", 5, 10, 0, false),
    watch("tolerance alert with crossed limits on one", 0, 0, 10, true),
    watch("tolerance alert with crossed limits on the other", 10, 0, 10, true),
    watch("tolerance alert with crossed limits between", 5, 0, 10, true),
    watch("tolerance alert of NaN", nan, 0, 10, false),

    // The output of a step is the input of the step before.
    Case("hold element delays by one step", hold)
        .given({state("value", initial), in("input", one)})
        .reads({state("value"), in("input")})
        .writes({out("output", initial), state("value", one)})
        .then()
        .given({in("input", two)})
        .writes({out("output", one), state("value", two)})
        .then()
        .given({in("input", three)})
        .writes({out("output", two), state("value", three)})
        .then()
        .given({in("input", yes)})
        .writes({out("output", three), state("value", yes)}),
    Case("hold element hands on an unset input", hold)
        .given({state("value", one)})
        .writes({out("output", one), state("value")}),
};

INSTANTIATE_TEST_SUITE_P(Limiter, BlockCase, testing::ValuesIn(limiterCases), caseName);

} // namespace
} // namespace blocks::test
