#include "Trigonometry.h"

namespace blocks::test {
namespace {

const std::vector<Case> arcCosineCases{
    Case("arccosine accepts the bounds", "ZEB GmbH Arc Cosine")
        .given({in("in", 1)})
        .reads({in("in")})
        .writes({out("arccos", 0.0)})
        .then()
        .given({in("in", -1)})
        .writes({out("arccos", pi)})
        .then()
        .given({in("in", 0.5)})
        .writes({out("arccos", 1.0471975511965979)}),
    Case("arccosine message shows six significant digits", "ZEB GmbH Arc Cosine")
        .given({in("in", 1.0000001)})
        .fails("Arcus cosine is not defined for 1 (only over [-1, 1])!")
        .then()
        .given({in("in", 1.23456789)})
        .fails("Arcus cosine is not defined for 1.23457 (only over [-1, 1])!")
        .then()
        .given({in("in", -1e20)})
        .fails("Arcus cosine is not defined for -1e+20 (only over [-1, 1])!"),
    Case("arccosine of NaN is NaN", "ZEB GmbH Arc Cosine")
        .given({in("in", doubleNan)})
        .writes({out("arccos", doubleNan)}),
};

INSTANTIATE_TEST_SUITE_P(ArcCosine, BlockCase, testing::ValuesIn(arcCosineCases), caseName);

} // namespace
} // namespace blocks::test
