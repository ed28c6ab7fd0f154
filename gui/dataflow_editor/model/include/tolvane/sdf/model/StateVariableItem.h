/*
 * Puts a block's state variable into the controller's item tree, adding its own answers for roles
 * on top of the value and property handling inherited from VariableItem.
 */
#pragma once

#include "tolvane/sdf/model/VariableItem.h"

#include <memory>

namespace orvogen::sdf {
class StateVariable;
}

namespace tolvane::sdf::model {

// An internal state variable of a block; never set from the editor.
class StateVariableItem : public VariableItem {
public:
    static std::shared_ptr<StateVariableItem>
    create(Model* model, ModelItem* group, ActorItem* block,
           const std::shared_ptr<orvogen::sdf::StateVariable>& stateVariable);

    QVariant data(DataRole role) const override;
    void setData(const QVariant& value, DataRole role) override;
    bool isWritable() const override { return false; }

private:
    StateVariableItem(Model* model, ModelItem* group, ActorItem* block,
                      const std::shared_ptr<orvogen::sdf::StateVariable>& stateVariable);

    // Shares ownership of the core variable, which the VariableItem constructor takes only as a
    // bare pointer.
    std::shared_ptr<orvogen::sdf::StateVariable> m_stateVariable;
};

} // namespace tolvane::sdf::model
