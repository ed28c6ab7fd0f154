/*
 * Takes a device out of its project and adds the same object back on undo, the mirror of
 * AddDeviceInstance.
 */
#include "tolvane/project/actions/RemoveDeviceInstance.h"

#include "tolvane/project/Device.h"
#include "tolvane/project/Project.h"

namespace tolvane::project::actions {

RemoveDeviceInstance::RemoveDeviceInstance(DevicePtr device)
    : Action(RemoveDeviceInstanceKind, false), m_device(std::move(device)) {
    setText(tr("Remove device \"%1\".").arg(m_device->name()));
}

void RemoveDeviceInstance::redo() {
    m_device->project()->removeDevice(m_device);
}

// The project may still hold the device if the core refused the removal; addDevice() then keeps it
// once.
void RemoveDeviceInstance::undo() {
    m_device->project()->addDevice(m_device);
}

} // namespace tolvane::project::actions
