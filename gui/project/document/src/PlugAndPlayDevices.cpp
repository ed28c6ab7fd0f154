/*
 * Shows a project's devices to plug and play code as bare device instances, and turns requests to
 * add or remove one into the project's undoable commands.
 */
#include "tolvane/project/PlugAndPlayDevices.h"

#include "tolvane/project/Device.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/actions/RemoveDeviceInstance.h"

namespace tolvane::project {

std::vector<device::DeviceInstancePtr> PlugAndPlayDevices::deviceInstances() const {
    std::vector<device::DeviceInstancePtr> instances;
    for (const DevicePtr& device : m_project.devices())
        instances.push_back(device->deviceInstance());
    return instances;
}

device::DeviceInstancePtr
PlugAndPlayDevices::addDevice(const util::UniqueId<orvogen::device::model::DeviceType>& type) {
    const DevicePtr device = m_project.addDevice(type);
    // Null when the project takes no such device: an unknown type, a second board, or a push
    // refused during a simulation.
    return device ? device->deviceInstance() : nullptr;
}

void PlugAndPlayDevices::removeDevice(const device::DeviceInstancePtr& instance) {
    if (const DevicePtr device = m_project.findDevice(instance))
        m_project.push(new actions::RemoveDeviceInstance(device));
}

} // namespace tolvane::project
