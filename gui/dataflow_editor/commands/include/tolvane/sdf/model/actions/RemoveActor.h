#pragma once

#include "tolvane/sdf/model/actions/Action.h"

namespace tolvane::sdf::model {
class ActorItem;
}

namespace tolvane::sdf::model::actions {

// Takes a block and its item out of the subprogram; its nets are removed by
// commands pushed before it.
class RemoveActor : public Action {
public:
    RemoveActor(Model* controller, const std::shared_ptr<ActorItem>& block);

    void redo() override;
    void undo() override;

private:
    const std::shared_ptr<ActorItem> m_block;
};

} // namespace tolvane::sdf::model::actions
