#include "FlipFlops.h"

#include <cstdint>

namespace blocks::test {
namespace {

const char* const rs = "PXR RS Flip-Flop";

const std::vector<Case> rsFlipFlopCases{
    Case("RS follows set and reset", rs)
        .given({state("state", std::uint32_t{1}), in("S", true), in("R", false)})
        .reads({state("state"), in("S"), in("R")})
        .writes(rsWrites(2))
        .then()
        .given({in("S", false)})
        .writes(rsWrites(2))
        .then()
        .given({in("R", true)})
        .writes(rsWrites(1))
        .then()
        .given({in("R", false)})
        .writes(rsWrites(1)),
    Case("RS with set and reset sets both outputs", rs)
        .given({state("state", std::uint32_t{1}), in("S", true), in("R", true)})
        .writes(rsWrites(3))
        .then()
        .given({in("R", false)})
        .writes(rsWrites(2)),
    Case("RS carries the higher bits of its state", rs)
        .given({state("state", std::uint32_t{0xF0}), in("S", false), in("R", true)})
        .writes(rsWrites(0xF1)),
    Case("RS holds both outputs off from a state of zero", rs)
        .given({state("state", std::uint32_t{0}), in("S", false), in("R", false)})
        .writes(rsWrites(0)),
    Case("RS reset on start", rs)
        .atStart({state("resetOnStart", true), state("state", std::uint32_t{2})})
        .startWrites({state("state", std::uint32_t{1})})
        .writes(rsWrites(1)),
    Case("RS without reset on start continues", rs)
        .atStart({state("resetOnStart", false), state("state", std::uint32_t{2})})
        .startWrites({})
        .writes(rsWrites(2)),
};

INSTANTIATE_TEST_SUITE_P(RSFlipFlop, BlockCase, testing::ValuesIn(rsFlipFlopCases), caseName);

} // namespace
} // namespace blocks::test
