#include "FlipFlops.h"

namespace blocks::test {
namespace {

const char* const jk = "PXR Leading Edge Driven JK Flip-Flop";

const std::vector<Case> leadingEdgeDrivenJKCases{
    Case("JK sets, holds and clears on rising edges only", jk)
        .given({state("state", false), state("pC", false), in("J", true), in("C", true), in("K", false)})
        .reads({state("state"), state("pC"), in("J"), in("C"), in("K")})
        .writes(edgeWrites(true, true))
        .then()
        .given({in("J", false), in("K", true)})
        .writes(edgeWrites(true, true))
        .then()
        .given({in("C", false)})
        .writes(edgeWrites(true, false))
        .then()
        .given({in("C", true)})
        .writes(edgeWrites(false, true))
        .then()
        .given({in("C", false), in("K", false)})
        .writes(edgeWrites(false, false))
        .then()
        .given({in("C", true)})
        .writes(edgeWrites(false, true)),
    Case("JK toggles with both inputs", jk)
        .given({state("state", true), state("pC", false), in("J", true), in("C", true), in("K", true)})
        .writes(edgeWrites(false, true))
        .then()
        .given({in("C", false)})
        .writes(edgeWrites(false, false))
        .then()
        .given({in("C", true)})
        .writes(edgeWrites(true, true)),
    Case("JK sees no edge from a clock high before", jk)
        .given({state("state", false), state("pC", true), in("J", true), in("C", true), in("K", false)})
        .writes(edgeWrites(false, true)),
    Case("JK reset on start leaves the clock", jk)
        .atStart({state("resetOnStart", true), state("state", true), state("pC", false)})
        .startWrites({state("state", false)})
        .given({in("J", false), in("C", true), in("K", false)})
        .writes(edgeWrites(false, true)),
};

INSTANTIATE_TEST_SUITE_P(LeadingEdgeDrivenJK, BlockCase, testing::ValuesIn(leadingEdgeDrivenJKCases),
                         caseName);

} // namespace
} // namespace blocks::test
