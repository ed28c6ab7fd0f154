#include "tolvane/sdf/model/actions/RemoveDelay.h"

#include "CommandSupport.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"

#include <QCoreApplication>
#include <vector>

namespace tolvane::sdf::model::actions {

RemoveDelay::RemoveDelay(Model* controller) : Action(controller, nullptr, RemoveDelayKind, false) {
    setText(
        QCoreApplication::translate("tolvane::sdf::model::actions::RemoveDelay", "Remove delay from \"%1\".")
            .arg(subprogramName(*controller)));
}

void RemoveDelay::redo() {
    const auto graph = controller()->sdfModel()->getSDFGraph();
    std::vector<orvogen::sdf::SDFGraph::Edge> unneeded;
    graph->unneededDelay(unneeded);
    m_delays.clear();
    for (const auto edge : unneeded) {
        m_delays[graph->getEdgeId(edge)] = graph->getDelay(edge);
        graph->setDelay(edge, 0);
    }
}

void RemoveDelay::undo() {
    const auto graph = controller()->sdfModel()->getSDFGraph();
    for (const auto& [edge, delay] : m_delays)
        graph->setDelay(graph->getEdge(edge), delay);
}

} // namespace tolvane::sdf::model::actions
