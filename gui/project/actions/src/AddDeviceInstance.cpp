/*
 * Adds an already built device to the project it belongs to and takes it out on undo. The command
 * keeps its DevicePtr, so redo adds the same object.
 */
#include "tolvane/project/actions/AddDeviceInstance.h"

#include "tolvane/project/Device.h"
#include "tolvane/project/Project.h"

namespace tolvane::project::actions {

AddDeviceInstance::AddDeviceInstance(DevicePtr device)
    : Action(AddDeviceInstanceKind, false), m_device(std::move(device)) {
    setText(tr("Add device \"%1\".").arg(m_device->name()));
}

void AddDeviceInstance::redo() {
    m_device->project()->addDevice(m_device);
}

void AddDeviceInstance::undo() {
    m_device->project()->removeDevice(m_device);
}

} // namespace tolvane::project::actions
