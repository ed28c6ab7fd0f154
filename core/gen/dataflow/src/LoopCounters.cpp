#include "orvogen/sdf/LoopCounters.h"

#include "orvogen/sdf/SDFScheduleNode.h"

#include <algorithm>

namespace orvogen::sdf::dataflow_code {

namespace {

void collectLoopVariables(const SDFScheduleNode& node, LoopCounters& loops, std::vector<std::string>& names) {
    const bool loop = node.getCount() != 1;
    if (loop) {
        std::string name = loops.open();
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    if (!node.getActor())
        for (const auto& child : node.getChildren())
            collectLoopVariables(*child, loops, names);
    if (loop)
        loops.close();
}

} // namespace

std::vector<std::string> loopVariables(const SDFScheduleNode& schedule) {
    LoopCounters loops;
    std::vector<std::string> names;
    collectLoopVariables(schedule, loops, names);
    return names;
}

} // namespace orvogen::sdf::dataflow_code
