#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> subtractionCases{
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
};

INSTANTIATE_TEST_SUITE_P(Subtraction, BlockCase, testing::ValuesIn(subtractionCases), caseName);

} // namespace
} // namespace blocks::test
