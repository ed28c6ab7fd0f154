/*
 * Renames a dynamic variable of a device as an undoable step. Undo is the same core call with the
 * names and the two variable slots exchanged.
 */
#include "tolvane/project/actions/RenameDeviceDynamicVariable.h"

#include "DeviceCommandSupport.h"
#include "tolvane/project/Device.h"

namespace tolvane::project::actions {

RenameDeviceDynamicVariable::RenameDeviceDynamicVariable(DevicePtr device, const QString& oldName,
                                                         const QString& newName, int kind)
    : Action(RenameDeviceDynamicVariableKind, false), m_device(std::move(device)), m_oldName(oldName),
      m_newName(newName), m_kind(kind) {
    setText(textForVariableKind(kind, tr("Rename input \"%1\" to \"%2\"."),
                                tr("Rename output \"%1\" to \"%2\"."),
                                tr("Rename variable \"%1\" to \"%2\"."))
                .arg(oldName, newName));
}

void RenameDeviceDynamicVariable::redo() {
    // Names and slots must be swapped together. For "a" to "c", redo passes "a", "c" and the old
    // slot before the new one, while undo passes "c", "a" and the new slot first. The slots live
    // in the command, so the variables of one call are there for the next.
    m_device->deviceInstance()->renameDynamicVariable(m_oldName.toStdString(), m_newName.toStdString(),
                                                      coreVariableKind(m_kind), &m_oldVariable,
                                                      &m_newVariable);
}

void RenameDeviceDynamicVariable::undo() {
    m_device->deviceInstance()->renameDynamicVariable(m_newName.toStdString(), m_oldName.toStdString(),
                                                      coreVariableKind(m_kind), &m_newVariable,
                                                      &m_oldVariable);
}

} // namespace tolvane::project::actions
