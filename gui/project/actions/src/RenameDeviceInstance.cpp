#include "tolvane/project/actions/RenameDeviceInstance.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "tolvane/project/Device.h"

namespace tolvane::project::actions {

RenameDeviceInstance::RenameDeviceInstance(DevicePtr device, const QString& name)
    : Action(RenameKind, false), m_device(std::move(device)), m_newName(name) {
    setText(tr("Rename device \"%1\" to \"%2\".").arg(m_device->name(), name));
}

// By the core instance's own name: the device shows some devices under a
// name of their type, which must never become the instance's name.
void RenameDeviceInstance::redo() {
    const auto instance = m_device->deviceInstance();
    m_oldName = instance->instanceName().toQString();
    instance->setInstanceName(util::XmlString(m_newName));
    m_newName = instance->instanceName().toQString();
}

void RenameDeviceInstance::undo() {
    m_device->deviceInstance()->setInstanceName(util::XmlString(m_oldName));
}

} // namespace tolvane::project::actions
