#include "SwitchingControllers.h"

namespace blocks::test {
namespace {

const char* const deadZone = "PXR Dead Zone Controller";

Case deadZoneOf(const std::string& title, const Variant& value, double result) {
    return Case(title, deadZone).given(levels(2, 1, value, -1)).writes({out("result", result)});
}

const std::vector<Case> deadZoneControllerCases{
    deadZoneOf("dead zone below", -3, 4.0).reads(levelReads),
    deadZoneOf("dead zone inside", 0.5, 0.0),
    deadZoneOf("dead zone above", 4, -6.0),
    deadZoneOf("dead zone on an edge", 1, 0.0),
    deadZoneOf("dead zone computes in double precision", 1.1, (1.0 - 1.1) * 2.0),
    deadZoneOf("dead zone of NaN", doubleNan, 0.0),
    Case("dead zone with crossed edges tests the lower one first", deadZone)
        .given(levels(1, -1, 0, 1))
        .writes({out("result", 1.0)}),
};

INSTANTIATE_TEST_SUITE_P(DeadZoneController, BlockCase, testing::ValuesIn(deadZoneControllerCases), caseName);

} // namespace
} // namespace blocks::test
