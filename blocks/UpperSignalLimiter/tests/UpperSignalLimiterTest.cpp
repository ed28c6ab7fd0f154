#include "Limiters.h"

namespace blocks::test {
namespace {

const char* const upper = "PXR Upper Signal Limiter";

const std::vector<Case> upperSignalLimiterCases{
    limit("upper limiter above the limit", upper, 7, 5, 5.0f).reads({in("Signal_in"), in("Limit")}),
    limit("upper limiter on the limit", upper, 5, 5, 5.0f),
    limit("upper limiter below the limit", upper, 3, 5, 3.0f),
    limit("upper limiter rounds to single precision", upper, 0.1, 5, 0.1f),
    limit("upper limiter passes a NaN signal", upper, doubleNan, 5, floatNan),
    limit("upper limiter with a NaN limit passes the signal", upper, 7, doubleNan, 7.0f),
};

INSTANTIATE_TEST_SUITE_P(UpperSignalLimiter, BlockCase, testing::ValuesIn(upperSignalLimiterCases), caseName);

} // namespace
} // namespace blocks::test
