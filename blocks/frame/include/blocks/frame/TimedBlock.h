#pragma once

#include "blocks/frame/Block.h"
#include "blocks/frame/Clock.h"

#include <algorithm>

namespace blocks::frame {

// Base of a block that measures the time between its own calls. It keeps one
// mark, a microsecond reading of its clock; the block sets it in `start` and
// takes the time since it in `step`.
template <plugin::simulation::UnitBehavior_t flag> class TimedBlock : public Block<flag>, public Timed {
public:
    using Block<flag>::Block;

protected:
    // The longest time step a block counts. A block is not stepped while the
    // run is suspended and cannot tell that pause from a long period; taken
    // whole, the pause would go into a single integration or controller step
    // after the run resumes. One second is a hundred default step periods, so
    // ordinary periods and overruns still count in full; a period above one
    // second counts as one second.
    static constexpr unsigned long long maximumTimeStep = 1'000'000;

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
    // The time step of this call in microseconds: the lap, at most
    // `maximumTimeStep`.
    unsigned long long timeStepMicroseconds() { return std::min(lap(), maximumTimeStep); }
    // The same in seconds, rounded to single precision.
    float timeStep() { return static_cast<float>(static_cast<double>(timeStepMicroseconds()) / 1e6); }

private:
    unsigned long long now() const {
        return clock() ? clock()->now() : plugin::simulation::Unit::startStopwatch();
    }

    unsigned long long m_mark = 0;
};

} // namespace blocks::frame
