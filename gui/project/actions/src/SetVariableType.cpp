/*
 * Changes a variable's type by name and back again. Redo and undo both set the type inside
 * withoutTabRaising(), so that neither brings up a tab.
 */
#include "tolvane/project/actions/SetVariableType.h"

#include "tolvane/project/Project.h"
#include "tolvane/project/Variable.h"

namespace tolvane::project::actions {

SetVariableType::SetVariableType(std::shared_ptr<Variable> variable, const QString& typeName)
    : Action(SetVariableTypeKind, false), m_variable(std::move(variable)), m_newTypeName(typeName),
      m_oldTypeName(m_variable->typeName()) {
    // The old type name was read once, when the command was built, so undo returns to that type
    // after any number of redos.
    setText(tr("Set variable type from \"%1\" to \"%2\".").arg(m_oldTypeName, typeName));
}

// A type change shows no tab of its own.
void SetVariableType::redo() {
    m_variable->project()->withoutTabRaising([this] { m_variable->setType(m_newTypeName); });
}

void SetVariableType::undo() {
    m_variable->project()->withoutTabRaising([this] { m_variable->setType(m_oldTypeName); });
}

} // namespace tolvane::project::actions
