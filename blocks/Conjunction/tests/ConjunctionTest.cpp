#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> conjunctionCases{
    Case("conjunction of false reads no second operand", "ZEB GmbH Conjunction")
        .given({in("op1", false), in("op2", true)})
        .reads({in("op1")})
        .writes({out("conj", false)}),
    Case("conjunction of true takes the second operand", "ZEB GmbH Conjunction")
        .given({in("op1", true), in("op2", true)})
        .reads({in("op1"), in("op2")})
        .writes({out("conj", true)})
        .then()
        .given({in("op2", false)})
        .writes({out("conj", false)}),

    // The value library's rule turns any value into a Boolean.
    Case("texts are read as Booleans or numbers", "ZEB GmbH Conjunction")
        .given({in("op1", "TRUE"), in("op2", "0.5")})
        .writes({out("conj", true)}),
};

INSTANTIATE_TEST_SUITE_P(Conjunction, BlockCase, testing::ValuesIn(conjunctionCases), caseName);

} // namespace
} // namespace blocks::test
