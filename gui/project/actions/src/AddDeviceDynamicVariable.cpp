/*
 * Adds a dynamic variable to a device as an undoable step. The first redo creates the variable and
 * keeps it, undo takes it out by name, and later redos put the same object back.
 */
#include "tolvane/project/actions/AddDeviceDynamicVariable.h"

#include "DeviceCommandSupport.h"
#include "tolvane/project/Device.h"

namespace tolvane::project::actions {

AddDeviceDynamicVariable::AddDeviceDynamicVariable(DevicePtr device, const QString& name,
                                                   const QString& typeName, int kind)
    : Action(AddDeviceDynamicVariableKind, false), m_device(std::move(device)), m_name(name),
      m_typeName(typeName), m_kind(kind) {
    // The text and the core can disagree on the kind. Kind 7, for example, reads "Add variable",
    // but coreVariableKind() turns it into an output, both when adding and when removing.
    setText(textForVariableKind(kind, tr("Add input \"%1\"."), tr("Add output \"%1\"."),
                                tr("Add variable \"%1\"."))
                .arg(name));
}

void AddDeviceDynamicVariable::redo() {
    const auto instance = m_device->deviceInstance();
    if (m_variable)
        instance->reinsertDynamicVariable(m_variable, coreVariableKind(m_kind));
    else
        m_variable = instance->addDynamicVariable(m_name.toStdString(), util::XmlString(m_typeName),
                                                  coreVariableKind(m_kind));
}

void AddDeviceDynamicVariable::undo() {
    m_device->deviceInstance()->removeDynamicVariable(m_name.toStdString(), coreVariableKind(m_kind));
}

} // namespace tolvane::project::actions
