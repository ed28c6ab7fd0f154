#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> moduloCases{
    Case("modulo takes the sign of the dividend", "ZEB GmbH Modulo")
        .given({in("dividend", 7), in("divisor", 2)})
        .reads({in("dividend"), in("divisor")})
        .writes({out("remainder", 1.0)})
        .then()
        .given({in("dividend", -7)})
        .writes({out("remainder", -1.0)})
        .then()
        .given({in("dividend", 7), in("divisor", -2)})
        .writes({out("remainder", 1.0)})
        .then()
        .given({in("dividend", 5.5), in("divisor", 2)})
        .writes({out("remainder", 1.5)}),
    Case("modulo by zero ends the run unwritten", "ZEB GmbH Modulo")
        .given({in("dividend", 7), in("divisor", 0.0)})
        .reads({in("dividend"), in("divisor")})
        .fails("Modulo by zero!"),
    Case("modulo by minus zero ends the run", "ZEB GmbH Modulo")
        .given({in("dividend", 7), in("divisor", -0.0)})
        .fails("Modulo by zero!"),
    Case("modulo by infinity gives the dividend", "ZEB GmbH Modulo")
        .given({in("dividend", 7), in("divisor", doubleInfinity)})
        .writes({out("remainder", 7.0)}),
    Case("modulo of infinity gives NaN", "ZEB GmbH Modulo")
        .given({in("dividend", doubleInfinity), in("divisor", 2)})
        .writes({out("remainder", doubleNan)}),
};

INSTANTIATE_TEST_SUITE_P(Modulo, BlockCase, testing::ValuesIn(moduloCases), caseName);

} // namespace
} // namespace blocks::test
