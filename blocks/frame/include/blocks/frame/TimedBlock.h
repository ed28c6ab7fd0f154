#pragma once

#include "blocks/frame/Block.h"
#include "blocks/frame/Clock.h"

namespace blocks::frame {

// Base of a block that measures the time between its own calls. It keeps one
// mark, a microsecond reading of its clock; the block sets it in `start` and
// takes the time since it in `step`.
template <plugin::simulation::UnitBehavior_t flag> class TimedBlock : public Block<flag>, public Timed {
public:
    using Block<flag>::Block;

protected:
    // Moves the mark to the present.
    void startTiming() { m_mark = now(); }
    // The microseconds since the mark, which stays.
    unsigned long long sinceMark() const { return now() - m_mark; }
    // The microseconds since the mark, which moves to the present.
    unsigned long long lap() {
        const unsigned long long present = now();
        const unsigned long long elapsed = present - m_mark;
        m_mark = present;
        return elapsed;
    }
    // The lap in seconds, rounded to single precision: the time step of this
    // call. The engine's clock stands still while a run is suspended, so a
    // pause never counts, and a period of any length counts in full.
    float timeStep() { return static_cast<float>(static_cast<double>(lap()) / 1e6); }

private:
    unsigned long long now() const {
        return clock() ? clock()->now() : plugin::simulation::Unit::startStopwatch();
    }

    unsigned long long m_mark = 0;
};

} // namespace blocks::frame
