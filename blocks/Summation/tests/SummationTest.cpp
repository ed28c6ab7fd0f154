#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> summationCases{
    Case("summation adds the input to its state", "ZEB GmbH Summation")
        .given({state("sum", 2.5f), in("in", 1), in("rst", false)})
        .reads({state("sum"), in("in"), in("rst")})
        .writes({state("sum", 3.5f), out("out", 3.5f)}),
    Case("summation reset restarts from the input", "ZEB GmbH Summation")
        .given({state("sum", 2.5f), in("in", 1), in("rst", true)})
        .writes({state("sum", 1.0f), out("out", 1.0f)}),
    Case("summation runs over steps", "ZEB GmbH Summation")
        .given({state("sum", 0.0f), in("in", 1.5), in("rst", false)})
        .writes({state("sum", 1.5f), out("out", 1.5f)})
        .then()
        .given({in("in", 2)})
        .writes({state("sum", 3.5f), out("out", 3.5f)})
        .then()
        .given({in("in", 4), in("rst", true)})
        .writes({state("sum", 4.0f), out("out", 4.0f)})
        .then()
        .given({in("in", 1), in("rst", false)})
        .writes({state("sum", 5.0f), out("out", 5.0f)}),
    Case("summation rounds to single precision", "ZEB GmbH Summation")
        .given({state("sum", 16777216.0f), in("in", 1)})
        .writes({state("sum", 16777216.0f), out("out", 16777216.0f)}),
};

INSTANTIATE_TEST_SUITE_P(Summation, BlockCase, testing::ValuesIn(summationCases), caseName);

} // namespace
} // namespace blocks::test
