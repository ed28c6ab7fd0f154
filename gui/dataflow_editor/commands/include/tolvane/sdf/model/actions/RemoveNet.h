#pragma once

#include "tolvane/sdf/model/NetItem.h"
#include "tolvane/sdf/model/actions/Action.h"

namespace tolvane::sdf::model::actions {

// Removes a net with its edges; undo brings the same net back with the
// rates and delays its edges had when the command was made.
class RemoveNet : public Action {
public:
    RemoveNet(Model* controller, const std::shared_ptr<NetItem>& net);

    void redo() override;
    void undo() override;

private:
    const std::shared_ptr<NetItem> m_net;
    NetItem::EdgeNumbers m_productions;
    NetItem::EdgeNumbers m_consumptions;
    NetItem::EdgeNumbers m_delays;
};

} // namespace tolvane::sdf::model::actions
