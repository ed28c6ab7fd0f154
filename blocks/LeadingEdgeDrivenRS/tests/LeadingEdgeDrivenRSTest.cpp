#include "FlipFlops.h"

#include <cstdint>

namespace blocks::test {
namespace {

const char* const rcs = "PXR Leading Edge Driven RS Flip-Flop";

const std::vector<Case> leadingEdgeDrivenRSCases{
    Case("RS with clock holds while the clock is low", rcs)
        .given({state("state", std::uint32_t{2}), in("S", false), in("C", false), in("R", true)})
        .reads({state("state"), in("S"), in("C"), in("R")})
        .writes(rsWrites(2))
        .then()
        .given({in("S", true)})
        .writes(rsWrites(2)),
    Case("RS with clock follows in every step of a high clock", rcs)
        .given({state("state", std::uint32_t{2}), in("S", false), in("C", true), in("R", true)})
        .writes(rsWrites(1))
        .then()
        .given({in("S", true), in("R", false)})
        .writes(rsWrites(2))
        .then()
        .given({in("R", true)})
        .writes(rsWrites(3)),
    Case("RS with clock reset on start", rcs)
        .atStart({state("resetOnStart", true)})
        .startWrites({state("state", std::uint32_t{1})})
        .writes(rsWrites(1)),
};

INSTANTIATE_TEST_SUITE_P(LeadingEdgeDrivenRS, BlockCase, testing::ValuesIn(leadingEdgeDrivenRSCases),
                         caseName);

} // namespace
} // namespace blocks::test
