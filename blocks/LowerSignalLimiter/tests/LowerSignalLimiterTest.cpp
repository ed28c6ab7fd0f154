#include "Limiters.h"

namespace blocks::test {
namespace {

const char* const lower = "PXR Lower Signal Limiter";

const std::vector<Case> lowerSignalLimiterCases{
    limit("lower limiter below the limit", lower, 3, 5, 5.0f).reads({in("Signal_in"), in("Limit")}),
    limit("lower limiter on the limit", lower, 5, 5, 5.0f),
    limit("lower limiter above the limit", lower, 7, 5, 7.0f),
    limit("lower limiter passes a NaN signal", lower, doubleNan, 5, floatNan),
    limit("lower limiter with a NaN limit passes the signal", lower, 3, doubleNan, 3.0f),
};

INSTANTIATE_TEST_SUITE_P(LowerSignalLimiter, BlockCase, testing::ValuesIn(lowerSignalLimiterCases), caseName);

} // namespace
} // namespace blocks::test
