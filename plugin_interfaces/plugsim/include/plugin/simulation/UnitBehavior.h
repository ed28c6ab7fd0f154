#pragma once

namespace plugin::simulation {

// How the engine schedules a block's step; fixed when the block is made.
enum UnitBehavior_t {
    // The outputs depend on the current inputs only: the engine may leave out a
    // step when no input value changed since the block's last step.
    SkipWhenInputsUnchanged = 0,
    // The block has state, measures time or reaches its device: it is stepped
    // every time.
    StepAlways = 1,
};

} // namespace plugin::simulation
