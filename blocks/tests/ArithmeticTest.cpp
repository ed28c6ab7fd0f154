/*
 * Table-driven checks for blocks that do sums, running totals, extremes and linear scaling. Each
 * entry picks a block by its identifier string, supplies inputs and stored state, and lists the
 * values the block must produce; some entries also list what it must read. A chained `then` starts
 * a further step of the same entry, which supplies only the values that change and relies on the
 * rest carrying over. Expected outputs are doubles for addition, subtraction and multiplication
 * but floats for the other blocks, so a literal's suffix is part of the expectation.
 */
#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

// Addition must convert before summing: two int64 maxima each become 2^63 as doubles and give
// 2^64, where integer addition would overflow. Summation keeps a float total, so 16777216 + 1
// stays 16777216 because the next float is 2 higher. Its stepped entry goes 1.5, then 3.5, then 4
// because reset drops the old total but still takes the input, then 5. Minimum returns b only when
// b is smaller, so ties and a NaN b yield a. Scaling 5 from 0..10 to 0..100 gives 50; equal ist
// values divide by zero: 6 * 1 / 0 is infinity, 0 / 0 is NaN.
const std::vector<Case> arithmeticCases{
    Case("addition sums all eight summands in order", "ZEB GmbH Addition")
        .given({in("summand1", 1), in("summand2", 2), in("summand3", 3), in("summand4", 4), in("summand5", 5),
                in("summand6", 6), in("summand7", 7), in("summand8", 8)})
        .reads({in("summand1"), in("summand2"), in("summand3"), in("summand4"), in("summand5"),
                in("summand6"), in("summand7"), in("summand8")})
        .writes({out("sum", 36.0)}),
    Case("addition converts every value to double", "ZEB GmbH Addition")
        .given({in("summand1", "2.5"), in("summand2", true), in("summand3", std::int8_t{-3}),
                in("summand8", 0.25f)})
        .writes({out("sum", 0.75)}),
    Case("addition does not wrap integers", "ZEB GmbH Addition")
        .given({in("summand1", std::numeric_limits<std::int64_t>::max()),
                in("summand2", std::numeric_limits<std::int64_t>::max())})
        .writes({out("sum", 18446744073709551616.0)}),
    Case("addition passes NaN on", "ZEB GmbH Addition")
        .given({in("summand4", doubleNan)})
        .writes({out("sum", doubleNan)}),
    Case("subtraction takes the minuends from the subtrahend", "ZEB GmbH Subtraction")
        .given({in("subtrahend", 10), in("minuend1", 3), in("minuend2", 2), in("minuend3", 0),
                in("minuend4", 0), in("minuend5", 0), in("minuend6", 0), in("minuend7", 0),
                in("minuend8", 0)})
        .reads({in("subtrahend"), in("minuend1"), in("minuend2"), in("minuend3"), in("minuend4"),
                in("minuend5"), in("minuend6"), in("minuend7"), in("minuend8")})
        .writes({out("difference", 5.0)}),
    Case("subtraction uses hidden minuends too", "ZEB GmbH Subtraction")
        .given({in("subtrahend", 1.5), in("minuend8", 4)})
        .writes({out("difference", -2.5)}),
    Case("multiplication", "ZEB GmbH Multiplication")
        .given({in("factor1", 0.5), in("factor2", 3)})
        .reads({in("factor1"), in("factor2")})
        .writes({out("product", 1.5)}),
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
    Case("absolute value clears the sign", "ZEB GmbH Absolute Value")
        .given({in("in", -2.5)})
        .reads({in("in")})
        .writes({out("abs", 2.5f)}),
    Case("absolute value of minus zero is plus zero", "ZEB GmbH Absolute Value")
        .given({in("in", -0.0)})
        .writes({out("abs", 0.0f)}),
    Case("minimum takes the smaller", "ZEB GmbH Minimum")
        .given({in("a", 2), in("b", 1)})
        .reads({in("a"), in("b")})
        .writes({out("min", 1.0f)}),
    Case("minimum of equal values is a", "ZEB GmbH Minimum")
        .given({in("a", -0.0f), in("b", 0.0f)})
        .writes({out("min", -0.0f)}),
    Case("minimum with NaN b is a", "ZEB GmbH Minimum")
        .given({in("a", 1), in("b", doubleNan)})
        .writes({out("min", 1.0f)}),
    Case("minimum with NaN a is NaN", "ZEB GmbH Minimum")
        .given({in("a", doubleNan), in("b", 1)})
        .writes({out("min", floatNan)}),
    Case("maximum takes the larger", "ZEB GmbH Maximum")
        .given({in("a", 1), in("b", 2)})
        .reads({in("a"), in("b")})
        .writes({out("max", 2.0f)}),
    Case("maximum of equal values is a", "ZEB GmbH Maximum")
        .given({in("a", -0.0f), in("b", 0.0f)})
        .writes({out("max", -0.0f)}),
    Case("maximum with NaN b is a", "ZEB GmbH Maximum")
        .given({in("a", 1), in("b", doubleNan)})
        .writes({out("max", 1.0f)}),
    Case("linear transformation maps through two points", "PXR Simple Linear Transformation")
        .given({in("value", 5), in("a_soll", 0), in("a_ist", 0), in("b_soll", 100), in("b_ist", 10)})
        .reads({in("value"), in("a_soll"), in("a_ist"), in("b_soll"), in("b_ist")})
        .writes({out("result", 50.0f)})
        .then()
        .given({in("value", -1)})
        .writes({out("result", -10.0f)}),
    Case("linear transformation rounds every step to float", "PXR Simple Linear Transformation")
        .given({in("value", 1), in("a_soll", 0), in("a_ist", 0), in("b_soll", 1), in("b_ist", 3)})
        .writes({out("result", 1.0f / 3.0f)}),
    Case("linear transformation with equal ist values gives infinity", "PXR Simple Linear Transformation")
        .given({in("value", 5), in("a_soll", 0), in("a_ist", -1), in("b_soll", 1), in("b_ist", -1)})
        .writes({out("result", floatInfinity)}),
    Case("linear transformation with equal points gives NaN", "PXR Simple Linear Transformation")
        .given({in("value", 5), in("a_soll", 1), in("a_ist", 2), in("b_soll", 1), in("b_ist", 2)})
        .writes({out("result", floatNan)}),
};

INSTANTIATE_TEST_SUITE_P(Arithmetic, BlockCase, testing::ValuesIn(arithmeticCases), caseName);

} // namespace
} // namespace blocks::test
