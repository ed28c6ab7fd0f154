#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

const std::vector<Case> logicCases{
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
    Case("exclusive or writes an integer", "ZEB GmbH Exclusive Or")
        .given({in("op1", true), in("op2", true)})
        .reads({in("op1"), in("op2")})
        .writes({out("xor", std::int32_t{0})})
        .then()
        .given({in("op2", false)})
        .writes({out("xor", std::int32_t{1})})
        .then()
        .given({in("op1", false)})
        .writes({out("xor", std::int32_t{0})}),
    Case("negation", "ZEB GmbH Negation")
        .given({in("op", true)})
        .reads({in("op")})
        .writes({out("neg", false)})
        .then()
        .given({in("op", false)})
        .writes({out("neg", true)}),

    // The value library's rule turns any value into a Boolean.
    Case("numbers are true when not zero", "ZEB GmbH Exclusive Or")
        .given({in("op1", 2), in("op2", 0.0)})
        .writes({out("xor", std::int32_t{1})}),
    Case("texts are read as Booleans or numbers", "ZEB GmbH Conjunction")
        .given({in("op1", "TRUE"), in("op2", "0.5")})
        .writes({out("conj", true)}),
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

INSTANTIATE_TEST_SUITE_P(Logic, BlockCase, testing::ValuesIn(logicCases), caseName);

} // namespace
} // namespace blocks::test
