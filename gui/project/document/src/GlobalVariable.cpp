/*
 * Presents one variable of the core project to the GUI and turns edits of it into undoable
 * commands. setValue and rename push a command on the project, whose undo stack runs it, while
 * writeValue changes the core variable directly under the execution mutex. Values can be set only
 * in editing mode; a request in another mode is dropped without a message.
 */
#include "tolvane/project/GlobalVariable.h"

#include "orvogen/model/GlobalVariable.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/actions/RenameGlobalVariable.h"
#include "tolvane/project/actions/SetGlobalVariableValue.h"
#include "zeb/core/variant/Converter.h"

#include <mutex>

namespace tolvane::project {

// The base gets only a raw pointer; m_orvogenVariable shares ownership and so keeps the core
// variable alive for it.
GlobalVariable::GlobalVariable(Project* project,
                               const std::shared_ptr<orvogen::model::GlobalVariable>& variable)
    : Variable(variable.get()), m_project(project), m_orvogenVariable(variable) {}

GlobalVariablePtr GlobalVariable::create(Project* project,
                                         const std::shared_ptr<orvogen::model::GlobalVariable>& variable) {
    return GlobalVariablePtr(new GlobalVariable(project, variable));
}

// A running program's worker may still be telling the core variable's
// changes: none may reach this object half destroyed.
GlobalVariable::~GlobalVariable() {
    detachFromObservables();
}

// The project hears the core project for every change of its variables.
void GlobalVariable::on_notify(const orvogen::observer::DataRole&, ObservableType*,
                               const zeb::core::variant::Variant&) {}

bool GlobalVariable::isWritable() const {
    return m_project->getMode() == Project::EditingMode;
}

void GlobalVariable::setValue(const zeb::core::variant::Variant& value) {
    if (isWritable())
        m_project->push(new actions::SetGlobalVariableValue(getPtr(), value));
}

QString GlobalVariable::name() const {
    return QString::fromStdString(m_orvogenVariable->getVarName());
}

void GlobalVariable::rename(const QString& name) {
    // No mode check here, unlike in setValue: whether a rename may run is left to Project::push.
    m_project->push(new actions::RenameGlobalVariable(m_orvogenVariable, name));
}

QString GlobalVariable::valueText() const {
    const zeb::core::variant::Variant converted =
        zeb::core::variant::Converter::singleton().convert(value(), typeName().toStdString());
    if (converted.isEmpty())
        return QString();
    return QString::fromStdString(converted.toString());
}

void GlobalVariable::writeValue(const zeb::core::variant::Variant& value) {
    // The mutex is taken before the mode is read, so the check and the write happen under one
    // lock.
    const std::lock_guard lock(m_project->getExecutionMutex());
    if (m_project->getMode() == Project::EditingMode)
        m_project->withoutTabRaising([&] { m_orvogenVariable->write(value); });
}

} // namespace tolvane::project
