#include "tolvane/sdf/model/StateVariableItem.h"

#include "orvogen/model/VariableTypeInfo.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/StateVariableType.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/DataflowServices.h"

namespace tolvane::sdf::model {

StateVariableItem::StateVariableItem(Model* model, ModelItem* group, ActorItem* block,
                                     const std::shared_ptr<orvogen::sdf::StateVariable>& stateVariable)
    : VariableItem(model, group, StateVariableItemType, block, stateVariable.get()),
      m_stateVariable(stateVariable) {}

std::shared_ptr<StateVariableItem>
StateVariableItem::create(Model* model, ModelItem* group, ActorItem* block,
                          const std::shared_ptr<orvogen::sdf::StateVariable>& stateVariable) {
    std::shared_ptr<StateVariableItem> item(new StateVariableItem(model, group, block, stateVariable));
    item->attach();
    return item;
}

QVariant StateVariableItem::data(DataRole role) const {
    if (role != ToolTip)
        return VariableItem::data(role);
    const auto& info = m_stateVariable->getDeclaration()->m_info;
    return DataflowServices::get().translateTypeText(block()->actor()->getTypeId(),
                                                     info ? info->description().toQString() : QString());
}

void StateVariableItem::setData(const QVariant& value, DataRole role) {
    orvogen::model::Program::ScopedLock lock;
    block()->actor()->getExclusiveLock(lock);
    VariableItem::setData(value, role);
}

} // namespace tolvane::sdf::model
