#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> multiplicationCases{
    Case("multiplication", "ZEB GmbH Multiplication")
        .given({in("factor1", 0.5), in("factor2", 3)})
        .reads({in("factor1"), in("factor2")})
        .writes({out("product", 1.5)}),
};

INSTANTIATE_TEST_SUITE_P(Multiplication, BlockCase, testing::ValuesIn(multiplicationCases), caseName);

} // namespace
} // namespace blocks::test
