/*
 * Ends a program's update on redo and begins it again on undo, the reverse of BeginUndoMacro. Undo
 * runs backwards, so this command reopens the update before the group's edits are undone.
 */
#include "tolvane/project/actions/EndUndoMacro.h"

#include "orvogen/model/Program.h"

namespace tolvane::project::actions {

EndUndoMacro::EndUndoMacro(std::shared_ptr<orvogen::model::Program> program, bool update)
    : Action(EndUndoMacroKind, false), m_program(std::move(program)), m_update(update) {}

void EndUndoMacro::redo() {
    if (m_program)
        m_program->endUpdate(m_update);
}

void EndUndoMacro::undo() {
    if (m_program)
        m_program->beginUpdate();
}

} // namespace tolvane::project::actions
