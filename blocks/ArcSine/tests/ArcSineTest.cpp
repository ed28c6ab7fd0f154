#include "Trigonometry.h"

namespace blocks::test {
namespace {

const std::vector<Case> arcSineCases{
    Case("arcsine accepts the bounds", "ZEB GmbH Arc Sine")
        .given({in("in", -1)})
        .reads({in("in")})
        .writes({out("arcsin", -halfPi)})
        .then()
        .given({in("in", 1)})
        .writes({out("arcsin", halfPi)})
        .then()
        .given({in("in", 0.5)})
        .writes({out("arcsin", 0.5235987755982989)}),
    Case("arcsine above one ends the run unwritten", "ZEB GmbH Arc Sine")
        .given({in("in", 2)})
        .reads({in("in")})
        .fails("Arcus sine is not defined for 2 (only over [-1, 1])!"),
    Case("arcsine below minus one ends the run", "ZEB GmbH Arc Sine")
        .given({in("in", -1.5)})
        .fails("Arcus sine is not defined for -1.5 (only over [-1, 1])!"),
    Case("arcsine of NaN is NaN", "ZEB GmbH Arc Sine")
        .given({in("in", doubleNan)})
        .writes({out("arcsin", doubleNan)}),
};

INSTANTIATE_TEST_SUITE_P(ArcSine, BlockCase, testing::ValuesIn(arcSineCases), caseName);

} // namespace
} // namespace blocks::test
