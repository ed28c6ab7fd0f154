#pragma once

#include "blocks/frame/Block.h"
#include "blocks/frame/Name.h"

namespace blocks::families {

// A block that writes whether `relation` holds between its inputs "op1" and
// "op2", both rounded to single precision first: integers above 2^24 and
// doubles that differ only beyond single precision compare equal. IEEE rules
// hold for NaN (every order is false, "not equal" is true).
template <frame::Name output, auto relation>
class FloatComparison : public frame::Block<frame::SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const float op1 = readInput("op1").toFloat();
        const float op2 = readInput("op2").toFloat();
        writeOutput(output.chars, frame::Variant(relation(op1, op2)));
    }
};

} // namespace blocks::families
