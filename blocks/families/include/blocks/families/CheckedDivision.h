#pragma once

#include "blocks/frame/Block.h"
#include "blocks/frame/Name.h"
#include "plugin/simulation/PluginException.h"

namespace blocks::families {

// A block that writes `operation` of its inputs "dividend" and "divisor" in
// double precision. A divisor equal to zero (also -0; a NaN is none) ends the
// run with `message` before anything is written.
template <frame::Name output, frame::Name message, auto operation>
class CheckedDivision : public frame::Block<frame::SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const double dividend = readInput("dividend").toDouble();
        const double divisor = readInput("divisor").toDouble();
        if (divisor == 0.0)
            throw plugin::simulation::PluginException(message.chars);
        writeOutput(output.chars, frame::Variant(operation(dividend, divisor)));
    }
};

} // namespace blocks::families
