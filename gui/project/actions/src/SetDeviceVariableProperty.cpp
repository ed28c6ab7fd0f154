/*
 * Sets one property of a device's variable and puts the earlier value back on undo. The value is
 * read and written on the variable itself, without going through the device instance.
 */
#include "tolvane/project/actions/SetDeviceVariableProperty.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Variable.h"

namespace tolvane::project::actions {

// The instance serves just the text and is not kept. The "from" value in the text is read now,
// while the value undo restores is read in redo().
SetDeviceVariableProperty::SetDeviceVariableProperty(
    const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance,
    std::shared_ptr<orvogen::model::Variable> variable, const std::string& name,
    const zeb::core::variant::Variant& value)
    : Action(SetDeviceVariablePropertyKind, false), m_variable(std::move(variable)), m_name(name),
      m_newValue(value) {
    setText(tr("Set property \"%1\" of \"%2\"'s variable \"%3\" from \"%4\" to \"%5\".")
                .arg(QString::fromStdString(name), instance->instanceName().toQString(),
                     QString::fromStdString(m_variable->getVarName()),
                     QString::fromStdString(m_variable->getProperty(name).toString()),
                     QString::fromStdString(value.toString())));
}

void SetDeviceVariableProperty::redo() {
    // Reading after the write would make undo restore the new value.
    m_oldValue = m_variable->getProperty(m_name);
    m_variable->setProperty(m_name, m_newValue);
}

void SetDeviceVariableProperty::undo() {
    m_variable->setProperty(m_name, m_oldValue);
}

} // namespace tolvane::project::actions
