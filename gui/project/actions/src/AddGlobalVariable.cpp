/*
 * Creates a global variable once, while the command is built, and afterwards just adds it to the
 * core project or removes it. A redo after an undo therefore brings back the same object.
 */
#include "tolvane/project/actions/AddGlobalVariable.h"

#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "tolvane/project/Project.h"

namespace tolvane::project::actions {

// The type is looked up by name here, so it must be known to the registry before the command is
// built, not just before redo().
AddGlobalVariable::AddGlobalVariable(const QString& name, const std::string& typeName, Project* project)
    : Action(AddGlobalVariableKind, false),
      m_variable(orvogen::model::GlobalVariable::create(
          orvogen::model::TypeRegistry::singleton().getType(util::XmlString(typeName)),
          orvogen::model::VariableType::ReadWrite, name.toStdString(), project->orvogenProject().get())),
      m_project(project) {
    setText(tr("Add global variable \"%1\".").arg(name));
}

void AddGlobalVariable::redo() {
    m_project->orvogenProject()->addGlobalVariable(m_variable);
}

void AddGlobalVariable::undo() {
    m_project->orvogenProject()->removeGlobalVariable(m_variable);
}

} // namespace tolvane::project::actions
