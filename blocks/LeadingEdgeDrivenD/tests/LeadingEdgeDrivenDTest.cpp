#include "FlipFlops.h"

namespace blocks::test {
namespace {

const char* const d = "PXR Leading Edge Driven D Flip-Flop";

const std::vector<Case> leadingEdgeDrivenDCases{
    Case("D captures on a rising edge with enable", d)
        .given({state("state", false), state("pC", false), in("D", true), in("C", true), in("CE", true)})
        .reads({state("state"), state("pC"), in("D"), in("C"), in("CE")})
        .writes(edgeWrites(true, true))
        .then()
        .given({in("D", false)})
        .writes(edgeWrites(true, true)),
    Case("D without enable captures nothing until the next edge", d)
        .given({state("state", false), state("pC", false), in("D", true), in("C", true), in("CE", false)})
        .writes(edgeWrites(false, true))
        .then()
        .given({in("CE", true)})
        .writes(edgeWrites(false, true))
        .then()
        .given({in("C", false)})
        .writes(edgeWrites(false, false))
        .then()
        .given({in("C", true)})
        .writes(edgeWrites(true, true)),
    Case("D reset on start", d)
        .atStart({state("resetOnStart", true), state("state", true)})
        .startWrites({state("state", false)})
        .writes(edgeWrites(false, false)),
};

INSTANTIATE_TEST_SUITE_P(LeadingEdgeDrivenD, BlockCase, testing::ValuesIn(leadingEdgeDrivenDCases), caseName);

} // namespace
} // namespace blocks::test
