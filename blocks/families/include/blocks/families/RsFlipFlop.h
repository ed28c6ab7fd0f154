#pragma once

#include "blocks/frame/Block.h"

#include <cstdint>

namespace blocks::families {

// An RS flip-flop whose state variable "state" holds "Q" in bit 1 and "_Q" in
// bit 0. "S" clears bit 0 and "R" bit 1 before "S" sets bit 1 and "R" bit 0,
// so both together set both outputs; higher bits are carried along. The
// `clocked` type follows "S" and "R" only while its input "C" is true: a
// level, not an edge.
template <bool clocked> class RsFlipFlop : public frame::Block<frame::StepAlways> {
public:
    using Block::Block;

    // A true "resetOnStart" starts from "Q" false and "_Q" true.
    void start() override {
        if (readStateVariable("resetOnStart").toBool())
            writeStateVariable("state", frame::Variant(std::uint32_t{1}));
    }

    void step() override {
        std::uint32_t state = readStateVariable("state").toUInt();
        const bool set = readInput("S").toBool();
        const bool enabled = !clocked || readInput("C").toBool();
        const bool reset = readInput("R").toBool();
        if (enabled) {
            if (set)
                state &= ~1u;
            if (reset)
                state &= ~2u;
            if (set)
                state |= 2u;
            if (reset)
                state |= 1u;
        }
        writeStateVariable("state", frame::Variant(state));
        writeOutput("Q", frame::Variant((state & 2u) != 0));
        writeOutput("_Q", frame::Variant((state & 1u) != 0));
    }
};

} // namespace blocks::families
