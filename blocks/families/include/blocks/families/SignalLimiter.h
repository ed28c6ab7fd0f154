#pragma once

#include "blocks/frame/Block.h"

namespace blocks::families {

// A block that writes "Limit" to "Signal_out" where `reached` holds of
// "Signal_in" and "Limit", else "Signal_in", all in single precision. A NaN on
// either side reaches no limit and passes "Signal_in" on.
template <auto reached> class SignalLimiter : public frame::Block<frame::SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const float signal = readInput("Signal_in").toFloat();
        const float limit = readInput("Limit").toFloat();
        writeOutput("Signal_out", frame::Variant(reached(signal, limit) ? limit : signal));
    }
};

} // namespace blocks::families
