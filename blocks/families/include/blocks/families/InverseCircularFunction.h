#pragma once

#include "blocks/frame/Block.h"
#include "blocks/frame/Name.h"
#include "plugin/simulation/PluginException.h"

#include <sstream>

namespace blocks::families {

// A block that writes `function` of its input "in" in double precision, for an
// inverse whose domain is [-1, 1]. An input outside it ends the run before
// anything is written, with a message naming the `circular` function and the
// value in six significant digits; NaN passes and gives NaN.
template <frame::Name output, frame::Name circular, auto function>
class InverseCircularFunction : public frame::Block<frame::SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const double in = readInput("in").toDouble();
        if (in < -1.0 || in > 1.0) {
            std::ostringstream message;
            message << "Arcus " << circular.chars << " is not defined for " << in << " (only over [-1, 1])!";
            throw plugin::simulation::PluginException(message.str().c_str());
        }
        writeOutput(output.chars, frame::Variant(function(in)));
    }
};

} // namespace blocks::families
