#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> arcTangentCases{
    Case("arctangent", "ZEB GmbH Arc Tangent")
        .given({in("in", 1)})
        .reads({in("in")})
        .writes({out("arctan", 0.7853981633974483)}),
};

INSTANTIATE_TEST_SUITE_P(ArcTangent, BlockCase, testing::ValuesIn(arcTangentCases), caseName);

} // namespace
} // namespace blocks::test
