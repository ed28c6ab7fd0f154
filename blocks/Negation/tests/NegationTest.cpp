#include "Harness.h"

#include <limits>

namespace blocks::test {
namespace {

const std::vector<Case> negationCases{
    Case("negation", "ZEB GmbH Negation")
        .given({in("op", true)})
        .reads({in("op")})
        .writes({out("neg", false)})
        .then()
        .given({in("op", false)})
        .writes({out("neg", true)}),

    // The value library's rule turns any value into a Boolean.
    Case("a value that is no Boolean counts as false", "ZEB GmbH Negation")
        .given({in("op", std::numeric_limits<double>::quiet_NaN())})
        .writes({out("neg", true)})
        .then()
        .given({in("op", "maybe")})
        .writes({out("neg", true)})
        .then()
        .given({in("op", Variant())})
        .writes({out("neg", true)}),
};

INSTANTIATE_TEST_SUITE_P(Negation, BlockCase, testing::ValuesIn(negationCases), caseName);

} // namespace
} // namespace blocks::test
