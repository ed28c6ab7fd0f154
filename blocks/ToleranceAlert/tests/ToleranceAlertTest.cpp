#include "Harness.h"

namespace blocks::test {
namespace {

const char* const alert = "PXR Tolerance Alert";

Case watch(const std::string& title, const Variant& signal, const Variant& upperLimit,
           const Variant& lowerLimit, bool raised) {
    return Case(title, alert)
        .given({in("Signal_in", signal), in("Upper_Limit", upperLimit), in("Lower_Limit", lowerLimit)})
        .writes({out("Signal_out", raised)});
}

const std::vector<Case> toleranceAlertCases{
    watch("tolerance alert on the upper limit", 10, 10, 0, false)
        .reads({in("Signal_in"), in("Upper_Limit"), in("Lower_Limit")}),
    watch("tolerance alert on the lower limit", 0, 10, 0, false),
    watch("tolerance alert above", 10.5, 10, 0, true),
    watch("tolerance alert below", -0.1, 10, 0, true),
    watch("tolerance alert inside", 5, 10, 0, false),
    watch("tolerance alert with crossed limits on one", 0, 0, 10, true),
    watch("tolerance alert with crossed limits on the other", 10, 0, 10, true),
    watch("tolerance alert with crossed limits between", 5, 0, 10, true),
    watch("tolerance alert of NaN", doubleNan, 0, 10, false),
};

INSTANTIATE_TEST_SUITE_P(ToleranceAlert, BlockCase, testing::ValuesIn(toleranceAlertCases), caseName);

} // namespace
} // namespace blocks::test
