#pragma once

// What the cases of the flip-flops share.

#include "Harness.h"

#include <cstdint>

namespace blocks::test {

// The writes of an RS flip-flop step: its "state" bits and the two outputs.
inline std::vector<Value> rsWrites(std::uint32_t state) {
    return {::blocks::test::state("state", state), out("Q", (state & 2u) != 0), out("_Q", (state & 1u) != 0)};
}

// The writes of an edge-triggered flip-flop step.
inline std::vector<Value> edgeWrites(bool q, bool clock) {
    return {state("state", q), state("pC", clock), out("Q", q), out("_Q", !q)};
}

} // namespace blocks::test
