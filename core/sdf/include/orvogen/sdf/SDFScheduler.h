#pragma once

#include <memory>

namespace orvogen::sdf {

class SDFGraph;
class SDFScheduleNode;

// Turns a dataflow graph into a schedule tree. Schedulers keep nothing
// between calls: every change of a graph gets a new tree.
class SDFScheduler {
public:
    SDFScheduler() = default;
    SDFScheduler(const SDFScheduler&) = default;
    SDFScheduler& operator=(const SDFScheduler&) = default;
    virtual ~SDFScheduler() = default;

    // The root of the graph's schedule; empty for a graph without actors.
    virtual std::shared_ptr<SDFScheduleNode> schedule(std::shared_ptr<SDFGraph> graph) = 0;
};

} // namespace orvogen::sdf
