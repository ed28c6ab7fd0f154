#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> cosineCases{
    Case("cosine", "ZEB GmbH Cosine")
        .given({in("angle", 0)})
        .reads({in("angle")})
        .writes({out("cosine", 1.0)})
        .then()
        .given({in("angle", 1)})
        .writes({out("cosine", 0.5403023058681398)}),
};

INSTANTIATE_TEST_SUITE_P(Cosine, BlockCase, testing::ValuesIn(cosineCases), caseName);

} // namespace
} // namespace blocks::test
