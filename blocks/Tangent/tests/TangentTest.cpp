#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> tangentCases{
    Case("tangent", "ZEB GmbH Tangent")
        .given({in("angle", 0)})
        .reads({in("angle")})
        .writes({out("tangent", 0.0)})
        .then()
        .given({in("angle", 1)})
        .writes({out("tangent", 1.5574077246549023)}),
};

INSTANTIATE_TEST_SUITE_P(Tangent, BlockCase, testing::ValuesIn(tangentCases), caseName);

} // namespace
} // namespace blocks::test
