#pragma once

#include "blocks/frame/Block.h"
#include "blocks/frame/Name.h"

#include <cstdint>

namespace blocks::families {

// A block that reads its inputs `first` and `second`, in this order, as 32-bit
// signed integers (out-of-range values saturate, as every conversion does) and
// writes `operation` of them to "result" as a 32-bit signed integer.
template <frame::Name first, frame::Name second, auto operation>
class IntegerOperation : public frame::Block<frame::SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const std::int32_t a = readInput(first.chars).toInt();
        const std::int32_t b = readInput(second.chars).toInt();
        writeOutput("result", frame::Variant(static_cast<std::int32_t>(operation(a, b))));
    }
};

} // namespace blocks::families
