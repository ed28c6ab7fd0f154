/*
 * Sets an edge's initial tokens to the number the graph determines for its two actors, and puts
 * the former number back on undo. Undo relies on the edge and the old delay that the latest redo
 * recorded.
 */
#include "tolvane/sdf/model/actions/AddDelay.h"

#include "CommandSupport.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"

#include <QCoreApplication>

namespace tolvane::sdf::model::actions {

AddDelay::AddDelay(Model* controller, const std::shared_ptr<ConnectorItem>& a,
                   const std::shared_ptr<ConnectorItem>& b)
    : Action(controller, nullptr, AddDelayKind, false) {
    std::tie(m_source, m_target) = outputFirst(a, b);
    setText(QCoreApplication::translate("tolvane::sdf::model::actions::AddDelay",
                                        "Add delay between \"%1\" and \"%2\" in \"%3\".")
                .arg(m_source->data(Name).toString(), m_target->data(Name).toString(),
                     subprogramName(*controller)));
}

void AddDelay::redo() {
    const auto& in = m_target->connector();
    // Forgets the edge of an earlier redo, so that undo does nothing if this run finds none.
    m_edge = util::UniqueId<orvogen::SDFedge>::nullId;
    if (in->getConnectedEdgesBegin() == in->getConnectedEdgesEnd())
        return;
    m_edge = *in->getConnectedEdgesBegin();
    const auto graph = controller()->sdfModel()->getSDFGraph();
    const auto edge = graph->getEdge(m_edge);
    // Has to be read before setDelay() overwrites it.
    m_oldDelay = graph->getDelay(edge);
    const auto& out = m_source->connector();
    graph->setDelay(edge, graph->determineDelay(out->getActor(), in->getActor(), out, in));
}

void AddDelay::undo() {
    if (!m_edge.isValid())
        return;
    const auto graph = controller()->sdfModel()->getSDFGraph();
    graph->setDelay(graph->getEdge(m_edge), m_oldDelay);
}

} // namespace tolvane::sdf::model::actions
