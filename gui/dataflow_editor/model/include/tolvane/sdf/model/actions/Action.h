#pragma once

#include "tolvane/project/actions/Action.h"

#include <memory>

namespace tolvane::sdf::model {
class Model;
class ModelItem;
} // namespace tolvane::sdf::model

namespace tolvane::sdf::model::actions {

// The kinds of the dataflow commands.
enum DataflowCommandKind : int {
    AddActorKind = 21,
    AddNetKind = 22,
    AddTextKind = 23,
    MoveKind = 25,
    ResizeKind = 26,
    RemoveActorKind = 27,
    RemoveNetKind = 28,
    RemoveTextKind = 29,
    SetDataKind = 31,
    SetPropertyKind = 32,
    AddDelayKind = 33,
    RemoveDelayKind = 34,
};

// The base of the dataflow editor's undo commands: the controller they edit
// and the item they act on, which the command keeps alive while it is
// detached from the tree.
class Action : public tolvane::project::actions::Action {
public:
    Action(Model* controller, std::shared_ptr<ModelItem> item, int kind, bool flag);

protected:
    Model* controller() const { return m_controller; }
    const std::shared_ptr<ModelItem>& item() const { return m_item; }
    void setItem(std::shared_ptr<ModelItem> item) { m_item = std::move(item); }

private:
    Model* const m_controller;
    std::shared_ptr<ModelItem> m_item;
};

} // namespace tolvane::sdf::model::actions
