/*
 * Removes a dynamic variable from a device as an undoable step. Redo keeps the variable the core
 * hands back, and undo reinserts that same object.
 */
#include "tolvane/project/actions/RemoveDeviceDynamicVariable.h"

#include "DeviceCommandSupport.h"
#include "tolvane/project/Device.h"

namespace tolvane::project::actions {

RemoveDeviceDynamicVariable::RemoveDeviceDynamicVariable(DevicePtr device, const QString& name, int kind)
    : Action(RemoveDeviceDynamicVariableKind, false), m_device(std::move(device)), m_name(name),
      m_kind(kind) {
    setText(textForVariableKind(kind, tr("Remove input \"%1\"."), tr("Remove output \"%1\"."),
                                tr("Remove variable \"%1\"."))
                .arg(name));
}

// The variable is found by name and core kind together. Undo must use the same kind, or an input
// would come back among the outputs.
void RemoveDeviceDynamicVariable::redo() {
    m_variable =
        m_device->deviceInstance()->removeDynamicVariable(m_name.toStdString(), coreVariableKind(m_kind));
}

void RemoveDeviceDynamicVariable::undo() {
    m_device->deviceInstance()->reinsertDynamicVariable(m_variable, coreVariableKind(m_kind));
}

} // namespace tolvane::project::actions
