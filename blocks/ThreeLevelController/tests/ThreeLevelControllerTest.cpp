#include "SwitchingControllers.h"

namespace blocks::test {
namespace {

const char* const threeLevel = "PXR Three-Level Controller";

Case threeLevels(const std::string& title, const Variant& value, float result) {
    return Case(title, threeLevel).given(levels(2, 1, value, -1)).writes({out("result", result)});
}

const std::vector<Case> threeLevelControllerCases{
    threeLevels("three-level above", 3, 2.0f).reads(levelReads),
    threeLevels("three-level inside", 0, 0.0f),
    threeLevels("three-level on the lower threshold", -1, -2.0f),
    threeLevels("three-level on the upper threshold", 1, 2.0f),
    threeLevels("three-level of NaN", doubleNan, 0.0f),
    Case("three-level with crossed thresholds", threeLevel)
        .given(levels(2, -1, 0.5, 1))
        .writes({out("result", 2.0f)})
        .then()
        .given({in("value", -1)})
        .writes({out("result", 2.0f)})
        .then()
        .given({in("value", -1.5)})
        .writes({out("result", -2.0f)}),
};

INSTANTIATE_TEST_SUITE_P(ThreeLevelController, BlockCase, testing::ValuesIn(threeLevelControllerCases),
                         caseName);

} // namespace
} // namespace blocks::test
