#include "tolvane/project/actions/BeginUndoMacro.h"

#include "orvogen/model/Program.h"

namespace tolvane::project::actions {

BeginUndoMacro::BeginUndoMacro(std::shared_ptr<orvogen::model::Program> program)
    : Action(BeginUndoMacroKind, false), m_program(std::move(program)) {}

void BeginUndoMacro::redo() {
    if (m_program)
        m_program->beginUpdate();
}

// An undone group always recomputes its program, whatever it was closed with.
void BeginUndoMacro::undo() {
    if (m_program)
        m_program->endUpdate(true);
}

} // namespace tolvane::project::actions
