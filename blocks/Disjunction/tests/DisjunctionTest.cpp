#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> disjunctionCases{
    Case("disjunction of true reads no second operand", "ZEB GmbH Disjunction")
        .given({in("op1", true), in("op2", false)})
        .reads({in("op1")})
        .writes({out("disj", true)}),
    Case("disjunction of false takes the second operand", "ZEB GmbH Disjunction")
        .given({in("op1", false), in("op2", true)})
        .reads({in("op1"), in("op2")})
        .writes({out("disj", true)})
        .then()
        .given({in("op2", false)})
        .writes({out("disj", false)}),
};

INSTANTIATE_TEST_SUITE_P(Disjunction, BlockCase, testing::ValuesIn(disjunctionCases), caseName);

} // namespace
} // namespace blocks::test
