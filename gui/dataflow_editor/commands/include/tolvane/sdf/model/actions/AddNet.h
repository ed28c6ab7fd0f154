#pragma once

#include "tolvane/sdf/model/actions/Action.h"

namespace tolvane::sdf::model {
class ActorItem;
class ConnectorItem;
class NetItem;
} // namespace tolvane::sdf::model

namespace tolvane::sdf::model::actions {

// Connects an output to an input. When the graph refuses the direct edge, a
// type-cast block is put in between, with one net into it and one out of
// it. The command's item is the net that reaches the target.
class AddNet : public Action {
public:
    // The two connectors in either order.
    AddNet(Model* controller, const std::shared_ptr<ConnectorItem>& a,
           const std::shared_ptr<ConnectorItem>& b);
    // The same, and the new edge gets these numbers (as a pasted net keeps
    // those of the copied one).
    AddNet(Model* controller, const std::shared_ptr<ConnectorItem>& a,
           const std::shared_ptr<ConnectorItem>& b, int production, int consumption, int delay);

    void redo() override;
    void undo() override;

    // Null while no net reaches the target.
    std::shared_ptr<NetItem> net() const;

private:
    void connect();
    void insertTypeCast();
    // The edge into the target gets the given numbers, or they are read from it.
    void applyRates();

    std::shared_ptr<ConnectorItem> m_source;
    std::shared_ptr<ConnectorItem> m_target;
    std::shared_ptr<ActorItem> m_castItem;
    std::shared_ptr<NetItem> m_feedNet;
    int m_production = 1;
    int m_consumption = 1;
    int m_delay = 0;
    bool m_ratesGiven = false;
};

} // namespace tolvane::sdf::model::actions
