/*
 * Renames a global variable and gives it its former name on undo. Both names are fixed while the
 * command is built.
 */
#include "tolvane/project/actions/RenameGlobalVariable.h"

#include "orvogen/model/GlobalVariable.h"

namespace tolvane::project::actions {

// The old name is read through m_variable, which must therefore be declared before m_oldName, as
// members are initialised in declaration order.
RenameGlobalVariable::RenameGlobalVariable(std::shared_ptr<orvogen::model::GlobalVariable> variable,
                                           const QString& name)
    : Action(RenameGlobalVariableKind, false), m_variable(std::move(variable)), m_newName(name.toStdString()),
      m_oldName(m_variable->getVarName()) {
    setText(tr("Rename global variable \"%1\" to \"%2\".").arg(QString::fromStdString(m_oldName), name));
}

void RenameGlobalVariable::redo() {
    m_variable->setVarName(m_newName);
}

void RenameGlobalVariable::undo() {
    m_variable->setVarName(m_oldName);
}

} // namespace tolvane::project::actions
