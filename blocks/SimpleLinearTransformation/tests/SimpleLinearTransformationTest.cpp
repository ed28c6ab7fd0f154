#include "Harness.h"

namespace blocks::test {
namespace {

const std::vector<Case> simpleLinearTransformationCases{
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

INSTANTIATE_TEST_SUITE_P(SimpleLinearTransformation, BlockCase,
                         testing::ValuesIn(simpleLinearTransformationCases), caseName);

} // namespace
} // namespace blocks::test
