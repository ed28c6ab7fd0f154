#include "tolvane/sdf/model/actions/RemoveNet.h"

#include "CommandSupport.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"

#include <QCoreApplication>

namespace tolvane::sdf::model::actions {

RemoveNet::RemoveNet(Model* controller, const std::shared_ptr<NetItem>& net)
    : Action(controller, net, RemoveNetKind, false), m_net(net) {
    setText(QCoreApplication::translate("tolvane::sdf::model::actions::RemoveNet", "Remove net from \"%1\".")
                .arg(subprogramName(*controller)));
    // Read now: the edges are gone once the net is removed.
    const auto graph = controller->sdfModel()->getSDFGraph();
    for (ConnectorItem* target : net->targetConnectors()) {
        const auto edge = graph->getEdge(net->edgeOf(target));
        m_productions.insert(target, graph->getProduction(edge));
        m_consumptions.insert(target, graph->getConsumption(edge));
        m_delays.insert(target, graph->getDelay(edge));
    }
}

void RemoveNet::redo() {
    controller()->removeNet(m_net);
}

void RemoveNet::undo() {
    controller()->insertNet(m_net, m_productions, m_consumptions, m_delays);
}

} // namespace tolvane::sdf::model::actions
