#pragma once

namespace blocks::families {

// The change of a signal between two calls of a block, over the time step
// between them. A call in which no time has passed measures no rate: its rate
// counts as none and the earlier sample stays the one to compare with, so
// that the change is taken over the next call that has a time step instead of
// being divided by zero into an infinity or a NaN.
struct Rate {
    float present;
    float previous;
    float seconds;

    bool measured() const { return seconds > 0.0f; }
    // The sample the next call compares with.
    float kept() const { return measured() ? present : previous; }
    // `present` - `previous`, in double precision.
    double change() const { return static_cast<double>(present) - previous; }
};

} // namespace blocks::families
