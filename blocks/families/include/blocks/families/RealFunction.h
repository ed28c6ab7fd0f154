#pragma once

#include "blocks/frame/Block.h"
#include "blocks/frame/Name.h"

namespace blocks::families {

// A block that writes `function` of its one input, both in double precision.
template <frame::Name input, frame::Name output, auto function>
class RealFunction : public frame::Block<frame::SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        writeOutput(output.chars, frame::Variant(function(readInput(input.chars).toDouble())));
    }
};

} // namespace blocks::families
