#pragma once

#include "blocks/frame/Block.h"

#include <type_traits>

namespace blocks::families {

// Base of a controller that switches its output by where the input "value"
// lies between two thresholds. Its inputs are read afresh in every step, as
// `Number` (float or double).
template <class Number> class SwitchingController : public frame::Block<frame::SkipWhenInputsUnchanged> {
public:
    using frame::Block<frame::SkipWhenInputsUnchanged>::Block;

protected:
    struct Levels {
        Number amplification;
        Number upper;
        Number value;
        Number lower;

        // "lower", or "upper" where that is the smaller one.
        Number lowest() const { return lower > upper ? upper : lower; }
    };

    // Reads "amplification", "upper", "value" and "lower", in this order.
    Levels readLevels() const { return {read("amplification"), read("upper"), read("value"), read("lower")}; }

private:
    Number read(const char* name) const {
        if constexpr (std::is_same_v<Number, float>)
            return readInput(name).toFloat();
        else
            return readInput(name).toDouble();
    }
};

} // namespace blocks::families
