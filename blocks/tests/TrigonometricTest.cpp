#include "Harness.h"

#include <limits>

namespace blocks::test {
namespace {

// The doubles nearest to the exact values.
const double pi = 3.141592653589793;
const double halfPi = 1.5707963267948966;

const std::vector<Case> trigonometricCases{
    Case("sine of radians", "ZEB GmbH Sine")
        .given({in("angle", 90)})
        .reads({in("angle")})
        .writes({out("sine", 0.8939966636005579)}),
    Case("sine of an integer zero is a double", "ZEB GmbH Sine")
        .given({in("angle", 0)})
        .writes({out("sine", 0.0)}),
    Case("sine of infinity is NaN", "ZEB GmbH Sine")
        .given({in("angle", std::numeric_limits<double>::infinity())})
        .writes({out("sine", doubleNan)}),
    Case("cosine", "ZEB GmbH Cosine")
        .given({in("angle", 0)})
        .reads({in("angle")})
        .writes({out("cosine", 1.0)})
        .then()
        .given({in("angle", 1)})
        .writes({out("cosine", 0.5403023058681398)}),
    Case("tangent", "ZEB GmbH Tangent")
        .given({in("angle", 0)})
        .reads({in("angle")})
        .writes({out("tangent", 0.0)})
        .then()
        .given({in("angle", 1)})
        .writes({out("tangent", 1.5574077246549023)}),
    Case("arctangent", "ZEB GmbH Arc Tangent")
        .given({in("in", 1)})
        .reads({in("in")})
        .writes({out("arctan", 0.7853981633974483)}),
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

INSTANTIATE_TEST_SUITE_P(Trigonometric, BlockCase, testing::ValuesIn(trigonometricCases), caseName);

} // namespace
} // namespace blocks::test
