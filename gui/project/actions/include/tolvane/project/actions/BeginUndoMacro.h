#pragma once

#include "tolvane/project/actions/Action.h"

#include <memory>

namespace orvogen::model {
class Program;
}

namespace tolvane::project::actions {

// Opens a group of edits: its redo begins an update of the program, which
// holds the program's exclusive lock until the group's EndUndoMacro; its undo
// ends that update with recomputation. Without a program it does nothing.
class BeginUndoMacro : public Action {
public:
    explicit BeginUndoMacro(std::shared_ptr<orvogen::model::Program> program);

    void redo() override;
    void undo() override;

private:
    std::shared_ptr<orvogen::model::Program> m_program;
};

} // namespace tolvane::project::actions
