#pragma once

#include <deque>
#include <string>
#include <vector>

namespace orvogen::sdf {
class SDFScheduleNode;
}

namespace orvogen::sdf::dataflow_code {

// Names the loop variables of a schedule: "i_" + the depth of the loop +
// "_" + its number among the loops directly in the same enclosing body.
class LoopCounters {
public:
    // The variable of a loop opened at the current place.
    std::string open() {
        ++m_depth;
        const unsigned number = ++m_counters.back();
        m_counters.push_back(0);
        return "i_" + std::to_string(m_depth) + "_" + std::to_string(number);
    }
    void close() {
        m_counters.pop_back();
        --m_depth;
    }

private:
    unsigned m_depth = 0;
    std::deque<unsigned> m_counters{0};
};

// The variables of the schedule's loops, each once, in the order their loop
// heads are written: the step function declares them.
std::vector<std::string> loopVariables(const SDFScheduleNode& schedule);

} // namespace orvogen::sdf::dataflow_code
