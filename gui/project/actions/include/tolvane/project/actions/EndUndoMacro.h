#pragma once

#include "tolvane/project/actions/Action.h"

#include <memory>

namespace orvogen::model {
class Program;
}

namespace tolvane::project::actions {

// Closes a group of edits: its redo ends the program's update, recomputing
// the program when asked; its undo begins the update again for the edits that
// are undone after it. Without a program it does nothing.
class EndUndoMacro : public Action {
public:
    EndUndoMacro(std::shared_ptr<orvogen::model::Program> program, bool update);

    void redo() override;
    void undo() override;

private:
    std::shared_ptr<orvogen::model::Program> m_program;
    const bool m_update;
};

} // namespace tolvane::project::actions
