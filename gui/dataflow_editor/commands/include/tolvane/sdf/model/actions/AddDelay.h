#pragma once

#include "tolvane/sdf/model/actions/Action.h"
#include "util/UniqueId.h"

namespace orvogen {
class SDFedge;
}

namespace tolvane::sdf::model {
class ConnectorItem;
}

namespace tolvane::sdf::model::actions {

// Gives the edge into the target connector the initial tokens the graph
// needs on it (for example to break a cycle); nothing without such an edge.
class AddDelay : public Action {
public:
    // The two connectors in either order.
    AddDelay(Model* controller, const std::shared_ptr<ConnectorItem>& a,
             const std::shared_ptr<ConnectorItem>& b);

    void redo() override;
    void undo() override;

private:
    std::shared_ptr<ConnectorItem> m_source;
    std::shared_ptr<ConnectorItem> m_target;
    // The edge the latest redo changed; null when it found none.
    util::UniqueId<orvogen::SDFedge> m_edge{util::UniqueId<orvogen::SDFedge>::nullId};
    unsigned m_oldDelay = 0;
};

} // namespace tolvane::sdf::model::actions
