/*
 * Removes a global variable from the core project and adds the same object back on undo. The
 * command's shared pointer keeps the variable alive in between.
 */
#include "tolvane/project/actions/RemoveGlobalVariable.h"

#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/Project.h"
#include "tolvane/project/Project.h"

namespace tolvane::project::actions {

RemoveGlobalVariable::RemoveGlobalVariable(std::shared_ptr<orvogen::model::GlobalVariable> variable,
                                           Project* project)
    : Action(RemoveGlobalVariableKind, false), m_variable(std::move(variable)), m_project(project) {
    // The name is read through the member because the parameter has already been moved from.
    setText(tr("Remove global variable \"%1\".").arg(QString::fromStdString(m_variable->getVarName())));
}

void RemoveGlobalVariable::redo() {
    m_project->orvogenProject()->removeGlobalVariable(m_variable);
}

void RemoveGlobalVariable::undo() {
    m_project->orvogenProject()->addGlobalVariable(m_variable);
}

} // namespace tolvane::project::actions
