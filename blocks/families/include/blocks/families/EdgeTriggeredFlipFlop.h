#pragma once

#include "blocks/frame/Block.h"

namespace blocks::families {

// A flip-flop whose Boolean state variable "state" is "Q" ("_Q" its
// complement) and which changes only on a rising edge of its clock: the input
// "C" true while the state variable "pC", the clock of the step before, is
// false. "pC" is never reset, so a clock that is true in the first step is an
// edge only when it was false before.
class EdgeTriggeredFlipFlop : public frame::Block<frame::StepAlways> {
public:
    using Block::Block;

    // A true "resetOnStart" starts from "Q" false.
    void start() override {
        if (readStateVariable("resetOnStart").toBool())
            writeStateVariable("state", frame::Variant(false));
    }

    void step() override {
        const bool state = readStateVariable("state").toBool();
        const bool previousClock = readStateVariable("pC").toBool();
        bool clock = false;
        const bool onEdge = readInputs(state, clock);
        const bool next = !previousClock && clock ? onEdge : state;
        writeStateVariable("state", frame::Variant(next));
        writeStateVariable("pC", frame::Variant(clock));
        writeOutput("Q", frame::Variant(next));
        writeOutput("_Q", frame::Variant(!next));
    }

protected:
    // Reads the inputs in the block type's order, sets `clock` to "C", and
    // gives the state that a rising edge makes of `state`.
    virtual bool readInputs(bool state, bool& clock) = 0;
};

} // namespace blocks::families
