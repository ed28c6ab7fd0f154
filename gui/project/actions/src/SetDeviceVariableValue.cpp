/*
 * Writes a value to a device's variable and writes the earlier value back on undo. The device
 * instance is used for the text, and the command holds on to it.
 */
#include "tolvane/project/actions/SetDeviceVariableValue.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Variable.h"

namespace tolvane::project::actions {

SetDeviceVariableValue::SetDeviceVariableValue(
    std::shared_ptr<orvogen::device::model::DeviceInstance> instance,
    std::shared_ptr<orvogen::model::Variable> variable, const zeb::core::variant::Variant& value)
    : Action(SetDeviceVariableValueKind, false), m_instance(std::move(instance)),
      m_variable(std::move(variable)), m_newValue(value) {
    setText(tr("Set value of variable %1 (device %2) to %3.")
                .arg(QString::fromStdString(m_variable->getVarName()), m_instance->instanceName().toQString(),
                     QString::fromStdString(value.toString())));
}

void SetDeviceVariableValue::redo() {
    // The old value is taken right before each write, so undo returns to what the variable held
    // then, not to its value when the command was built.
    m_oldValue = m_variable->read();
    m_variable->write(m_newValue);
}

void SetDeviceVariableValue::undo() {
    m_variable->write(m_oldValue);
}

} // namespace tolvane::project::actions
