/*
 * Builds the loop schedule of a graph's model through scheduleLoops, then simplifies the resulting
 * tree in place before handing out its root.
 */
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/SDFScheduleLoops.h"
#include "orvogen/sdf/SDFScheduleNode.h"

namespace orvogen::sdf {

std::shared_ptr<SDFScheduleNode> SDFScheduleLoops::schedule(std::shared_ptr<SDFGraph> graph) {
    const std::shared_ptr<SDFScheduleNode> root = scheduleLoops(graph->getModel(), graph->getGraph());
    root->simplify();
    return root;
}

} // namespace orvogen::sdf
