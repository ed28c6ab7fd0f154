#pragma once

// What the tests of the dataflow commands share: the controller fixture with
// a few blocks, and a description of everything a command may change.

#include "../../model/tests/ControllerFixture.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "tolvane/sdf/model/ModelItem.h"
#include "tolvane/sdf/model/VariableItem.h"

namespace dataflow_testing {

// Every item the tree holds, with its index, type, name, text and layout
// and, for a variable, whether it is shown; and every edge of the core graph
// with its numbers. Sorted, so that two states compare as text.
inline QStringList describeState(const Model& controller) {
    using namespace tolvane::sdf::model;
    QStringList state;
    for (const ModelIndex& index : controller.data(ModelIndex(), ItemIndices).value<ModelIndexList>()) {
        const auto item = controller.modelItem(index);
        // A detached subtree stays in the table below its detached top.
        bool attached = true;
        for (const ModelItem* child = item.get(); attached && child->parentItem();
             child = child->parentItem())
            attached = child->parentItem()->children().contains(child->getPtr());
        if (!attached)
            continue;
        QString line = QStringLiteral("%1 type %2 %3 %4 at (%5, %6) size %7x%8")
                           .arg(index.value())
                           .arg(item->type())
                           .arg(item->data(Name).toString(), item->data(Text).toString())
                           .arg(item->data(Position).toPointF().x())
                           .arg(item->data(Position).toPointF().y())
                           .arg(item->data(Size).toSize().width())
                           .arg(item->data(Size).toSize().height());
        if (const auto* variable = dynamic_cast<const VariableItem*>(item.get()))
            line += QStringLiteral(" visible ") +
                    QString::fromStdString(
                        variable->property(orvogen::model::Variable::visibleProperty).toString());
        state << line;
    }
    const auto graph = controller.sdfModel()->getSDFGraph();
    for (const auto edge : boost::make_iterator_range(boost::edges(graph->getGraph()))) {
        const auto& out = graph->getEdgeOutConnector(edge);
        const auto& in = graph->getEdgeInConnector(edge);
        state << QStringLiteral("edge %1 %2.%3 -> %4.%5 %6/%7/%8")
                     .arg(QString::fromStdString(graph->getEdgeId(edge).toString()),
                          out->getActor()->getName().toQString(), QString::fromStdString(out->getVarName()),
                          in->getActor()->getName().toQString(), QString::fromStdString(in->getVarName()))
                     .arg(graph->getProduction(edge))
                     .arg(graph->getConsumption(edge))
                     .arg(graph->getDelay(edge));
    }
    state << QStringLiteral("%1 blocks").arg(boost::num_vertices(graph->getGraph()));
    state.sort();
    return state;
}

// Two absolute values (float to float) and a conjunction (bool) on the
// generic device.
class CommandTest : public ControllerTest {
protected:
    std::shared_ptr<ConnectorItem> shared(ConnectorItem& connector) const {
        return std::static_pointer_cast<ConnectorItem>(connector.getPtr());
    }
    // The number of commands the last step holds (1 for a single command).
    int lastStepSize() const {
        const QUndoCommand* last = project.undoStack()->command(project.undoStack()->index() - 1);
        return last->childCount() == 0 ? 1 : last->childCount();
    }

    std::shared_ptr<ActorItem> first = addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
    std::shared_ptr<ActorItem> second = addBlock("ZEB GmbH Absolute Value", QPointF(120, 0));
    std::shared_ptr<ActorItem> gate = addBlock("ZEB GmbH Conjunction", QPointF(240, 60));
};

} // namespace dataflow_testing
