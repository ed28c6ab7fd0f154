#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

const char* const rs = "PXR RS Flip-Flop";
const char* const rcs = "PXR Leading Edge Driven RS Flip-Flop";
const char* const jk = "PXR Leading Edge Driven JK Flip-Flop";
const char* const d = "PXR Leading Edge Driven D Flip-Flop";
const char* const t = "PXR Leading Edge Driven T Flip-Flop";
const char* const edge = "PXR Edge Detector";

// The writes of an RS flip-flop step: its "state" bits and the two outputs.
std::vector<Value> rsWrites(std::uint32_t state) {
    return {::blocks::test::state("state", state), out("Q", (state & 2u) != 0), out("_Q", (state & 1u) != 0)};
}

// The writes of an edge-triggered flip-flop step.
std::vector<Value> edgeWrites(bool q, bool clock) {
    return {state("state", q), state("pC", clock), out("Q", q), out("_Q", !q)};
}

// One step of the edge detector over an input declared as `type`, which
// keeps the very signal it read.
Case detect(const std::string& title, const std::string& type, const Variant& signal, const Variant& old,
            const Variant& tolerance, bool up, bool down) {
    return Case(title, edge)
        .given({inProperty("signal_in", "type", type), in("signal_in", signal), state("old_signal", old),
                in("tolerance", tolerance)})
        .writes({out("signal_up", up), out("signal_down", down), state("old_signal", signal)});
}

const Variant low(false);
const Variant high(true);

const std::vector<Case> flipFlopCases{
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

    // The old value is kept as it was read: the very value, in its own type.
    Case("edge detector on a bool input", edge)
        .given({inProperty("signal_in", "type", "bool"), in("signal_in", high), state("old_signal", low)})
        .reads({inProperty("signal_in", "type"), in("signal_in"), state("old_signal")})
        .writes({out("signal_up", true), out("signal_down", false), state("old_signal", high)})
        .then()
        .writes({out("signal_up", false), out("signal_down", false), state("old_signal", high)})
        .then()
        .given({in("signal_in", low)})
        .writes({out("signal_up", false), out("signal_down", true), state("old_signal", low)}),
    detect("edge detector on a number rising beyond the tolerance", "float", 1.6f, 1.0f, 0.5, true, false)
        .reads({inProperty("signal_in", "type"), in("signal_in"), state("old_signal"), in("tolerance")}),
    detect("edge detector on a number falling beyond the tolerance", "double", 0.4, 1.0, 0.5, false, true),
    detect("edge detector: a rise of exactly the tolerance is none", "int32", 3, 2, 1, false, false),
    detect("edge detector: a fall of exactly the tolerance is none", "int32", 1, 2, 1, false, false),
    detect("edge detector within the tolerance", "float", 1.5f, 1.0f, 0.6f, false, false),
    detect("edge detector with a negative tolerance sees every change", "uint8", std::uint8_t{6},
           std::uint8_t{5}, -1, true, false),
    detect("edge detector with a negative tolerance and no change", "uint8", std::uint8_t{5}, std::uint8_t{5},
           -1, false, false),
    detect("edge detector with a NaN sees no edge", "double", std::numeric_limits<double>::quiet_NaN(), 1.0,
           0, false, false),
    detect("edge detector takes an unknown type as a number", "", "level", false, 0, false, false),
    detect("edge detector type names are case sensitive", "Bool", true, false, 0.5, true, false),
    Case("edge detector starts from what the old signal holds", edge)
        .given({inProperty("signal_in", "type", "bool"), in("signal_in", high)})
        .writes({out("signal_up", true), out("signal_down", false), state("old_signal", high)}),
};

INSTANTIATE_TEST_SUITE_P(FlipFlop, BlockCase, testing::ValuesIn(flipFlopCases), caseName);

} // namespace
} // namespace blocks::test
