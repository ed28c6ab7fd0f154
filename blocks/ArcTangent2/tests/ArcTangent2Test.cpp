#include "Trigonometry.h"

namespace blocks::test {
namespace {

const std::vector<Case> arcTangent2Cases{
    Case("arctangent 2 takes in1 as y and in2 as x", "ZEB GmbH Arc Tangent 2")
        .given({in("in1", 1), in("in2", 0)})
        .reads({in("in1"), in("in2")})
        .writes({out("arctan2", halfPi)})
        .then()
        .given({in("in1", 0), in("in2", -1)})
        .writes({out("arctan2", pi)})
        .then()
        .given({in("in1", -1), in("in2", -1)})
        .writes({out("arctan2", -2.356194490192345)})
        .then()
        .given({in("in1", 0), in("in2", 0)})
        .writes({out("arctan2", 0.0)}),
};

INSTANTIATE_TEST_SUITE_P(ArcTangent2, BlockCase, testing::ValuesIn(arcTangent2Cases), caseName);

} // namespace
} // namespace blocks::test
