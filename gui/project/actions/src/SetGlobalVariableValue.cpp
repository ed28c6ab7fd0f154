/*
 * Writes a value to a global variable and writes the earlier value back on undo. It keeps the core
 * variable, reads the old value from it directly, and writes through the project's own object for
 * that variable.
 */
#include "tolvane/project/actions/SetGlobalVariableValue.h"

#include "orvogen/model/GlobalVariable.h"
#include "tolvane/project/GlobalVariable.h"
#include "tolvane/project/Project.h"

namespace tolvane::project::actions {

SetGlobalVariableValue::SetGlobalVariableValue(const GlobalVariablePtr& variable,
                                               const zeb::core::variant::Variant& value)
    : Action(SetGlobalVariableValueKind, false), m_variable(variable->orvogenVariable()),
      m_project(variable->project()), m_newValue(value) {
    setText(tr("Set value of global variable %1 to %2.")
                .arg(variable->name(), QString::fromStdString(value.toString())));
}

void SetGlobalVariableValue::redo() {
    m_oldValue = m_variable->read();
    write(m_newValue);
}

void SetGlobalVariableValue::undo() {
    write(m_oldValue);
}

void SetGlobalVariableValue::write(const zeb::core::variant::Variant& value) const {
    // The project's object is looked up for each write instead of being stored. If the project has
    // none for this variable, nothing is written.
    if (const GlobalVariablePtr variable = m_project->getGlobalVariable(m_variable))
        variable->writeValue(value);
}

} // namespace tolvane::project::actions
