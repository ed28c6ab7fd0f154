#pragma once

#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/ConnectorItem.h"
#include "tolvane/sdf/model/Model.h"

#include <QHash>
#include <memory>

namespace tolvane::sdf::model::layout {

// The item of a core connector on the item of its block, by its name among
// the block's inputs or outputs (`side`); null when the block has no item.
inline ConnectorItem* connectorItemOf(const Model& controller,
                                      const QHash<const orvogen::sdf::Actor*, ActorItem*>& blocks,
                                      const std::shared_ptr<orvogen::sdf::Connector>& connector,
                                      DataRole side) {
    const ActorItem* block = blocks.value(connector->getActor().get());
    if (!block)
        return nullptr;
    const std::string& name = connector->getVarName();
    const ModelIndex index = side == InputConnectors ? block->inputIndex(name) : block->outputIndex(name);
    return dynamic_cast<ConnectorItem*>(controller.modelItem(index).get());
}

} // namespace tolvane::sdf::model::layout
