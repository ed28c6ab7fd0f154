/*
 * Schedules a whole graph by passing validSchedule a view that filters nothing out. An empty graph
 * gives a null pointer instead of a root without children.
 */
#include "orvogen/sdf/SDFValidScheduler.h"

#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"

namespace orvogen::sdf {

const std::string SDFValidScheduler::maximumFiringsSetting = "maximumFirings";

std::shared_ptr<SDFScheduleNode> SDFValidScheduler::schedule(std::shared_ptr<SDFGraph> graph) {
    if (graph->isEmpty())
        return nullptr;
    const util::graph::filter::WholeGraphFilterPredicate whole;
    return validSchedule(graph->getModel(), util::graph::filter::makeView(graph->getGraph(), whole, whole));
}

} // namespace orvogen::sdf
