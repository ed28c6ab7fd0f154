#include "Routing.h"

namespace blocks::test {
namespace {

const char* const twoWay = "ZEB GmbH Two Way Signal Switch";

const std::vector<Case> twoWaySignalSwitchCases{
    Case("two way switch reads only the chosen input", twoWay)
        .given({in("condition", true), in("in_true", text), in("in_false", small)})
        .reads({in("condition"), in("in_true")})
        .writes({out("out", text)})
        .then()
        .given({in("condition", false)})
        .reads({in("condition"), in("in_false")})
        .writes({out("out", small)}),
    Case("two way switch hands on an unset input", twoWay)
        .given({in("condition", false), in("in_true", real), in("in_false", nothing)})
        .writes({out("out", nothing)}),
};

INSTANTIATE_TEST_SUITE_P(TwoWaySignalSwitch, BlockCase, testing::ValuesIn(twoWaySignalSwitchCases), caseName);

} // namespace
} // namespace blocks::test
