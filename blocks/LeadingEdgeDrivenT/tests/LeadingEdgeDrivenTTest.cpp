#include "FlipFlops.h"

namespace blocks::test {
namespace {

const char* const t = "PXR Leading Edge Driven T Flip-Flop";

const std::vector<Case> leadingEdgeDrivenTCases{
    Case("T toggles once per two steps of an alternating clock", t)
        .given({state("state", false), state("pC", false), in("C", true)})
        .reads({state("state"), state("pC"), in("C")})
        .writes(edgeWrites(true, true))
        .then()
        .given({in("C", false)})
        .writes(edgeWrites(true, false))
        .then()
        .given({in("C", true)})
        .writes(edgeWrites(false, true))
        .then()
        .writes(edgeWrites(false, true)),
    Case("T without reset on start continues", t)
        .atStart({state("resetOnStart", false), state("state", true), state("pC", true)})
        .startWrites({})
        .given({in("C", true)})
        .writes(edgeWrites(true, true)),
};

INSTANTIATE_TEST_SUITE_P(LeadingEdgeDrivenT, BlockCase, testing::ValuesIn(leadingEdgeDrivenTCases), caseName);

} // namespace
} // namespace blocks::test
