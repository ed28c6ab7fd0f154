/*
 * Declares the undoable removal of a free text, with shared ownership of its item for as long as
 * the command exists.
 */
#pragma once

#include "tolvane/sdf/model/actions/Action.h"

namespace tolvane::sdf::model {
class TextItem;
}

namespace tolvane::sdf::model::actions {

class RemoveText : public Action {
public:
    RemoveText(Model* controller, const std::shared_ptr<TextItem>& text);

    void redo() override;
    void undo() override;

private:
    const std::shared_ptr<TextItem> m_textItem;
};

} // namespace tolvane::sdf::model::actions
