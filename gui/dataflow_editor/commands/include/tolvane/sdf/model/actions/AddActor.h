#pragma once

#include "tolvane/sdf/model/actions/Action.h"

namespace tolvane::sdf::model {
class ActorItem;
}

namespace tolvane::sdf::model::actions {

// Adds a block whose item the caller made: the first redo finds it in place,
// later ones put the same block and item back.
class AddActor : public Action {
public:
    AddActor(Model* controller, const std::shared_ptr<ActorItem>& block);

    void redo() override;
    void undo() override;

private:
    const std::shared_ptr<ActorItem> m_block;
};

} // namespace tolvane::sdf::model::actions
