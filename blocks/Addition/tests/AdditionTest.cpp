#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

const std::vector<Case> additionCases{
    Case("addition sums all eight summands in order", "ZEB GmbH Addition")
        .given({in("summand1", 1), in("summand2", 2), in("summand3", 3), in("summand4", 4), in("summand5", 5),
                in("summand6", 6), in("summand7", 7), in("summand8", 8)})
        .reads({in("summand1"), in("summand2"), in("summand3"), in("summand4"), in("summand5"),
                in("summand6"), in("summand7"), in("summand8")})
        .writes({out("sum", 36.0)}),
    Case("addition converts every value to double", "ZEB GmbH Addition")
        .given({in("summand1", "2.5"), in("summand2", true), in("summand3", std::int8_t{-3}),
                in("summand8", 0.25f)})
        .writes({out("sum", 0.75)}),
    Case("addition does not wrap integers", "ZEB GmbH Addition")
        .given({in("summand1", std::numeric_limits<std::int64_t>::max()),
                in("summand2", std::numeric_limits<std::int64_t>::max())})
        .writes({out("sum", 18446744073709551616.0)}),
    Case("addition passes NaN on", "ZEB GmbH Addition")
        .given({in("summand4", doubleNan)})
        .writes({out("sum", doubleNan)}),
};

INSTANTIATE_TEST_SUITE_P(Addition, BlockCase, testing::ValuesIn(additionCases), caseName);

} // namespace
} // namespace blocks::test
