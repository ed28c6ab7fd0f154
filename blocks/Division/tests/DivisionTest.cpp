#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> divisionCases{
    Case("division", "ZEB GmbH Division")
        .given({in("dividend", 7), in("divisor", 2)})
        .reads({in("dividend"), in("divisor")})
        .writes({out("quotient", 3.5)})
        .then()
        .given({in("dividend", -7)})
        .writes({out("quotient", -3.5)}),
    Case("division of integers is real", "ZEB GmbH Division")
        .given({in("dividend", 1), in("divisor", 3)})
        .writes({out("quotient", 1.0 / 3.0)}),
    Case("division by zero ends the run unwritten", "ZEB GmbH Division")
        .given({in("dividend", 7), in("divisor", 0)})
        .reads({in("dividend"), in("divisor")})
        .fails("Division by zero!"),
    Case("division by minus zero ends the run", "ZEB GmbH Division")
        .given({in("dividend", 7), in("divisor", -0.0)})
        .fails("Division by zero!"),
    Case("division by an unset divisor ends the run", "ZEB GmbH Division")
        .given({in("dividend", 7)})
        .fails("Division by zero!"),
    Case("division by NaN gives NaN", "ZEB GmbH Division")
        .given({in("dividend", 7), in("divisor", doubleNan)})
        .writes({out("quotient", doubleNan)}),
    Case("division by infinity gives zero", "ZEB GmbH Division")
        .given({in("dividend", 7), in("divisor", doubleInfinity)})
        .writes({out("quotient", 0.0)}),
    Case("division of infinity gives infinity", "ZEB GmbH Division")
        .given({in("dividend", -doubleInfinity), in("divisor", 2)})
        .writes({out("quotient", -doubleInfinity)}),
};

INSTANTIATE_TEST_SUITE_P(Division, BlockCase, testing::ValuesIn(divisionCases), caseName);

} // namespace
} // namespace blocks::test
