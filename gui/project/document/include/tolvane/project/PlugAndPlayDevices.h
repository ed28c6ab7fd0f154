#pragma once

#include "tolvane/device/DeviceTypeRegistry.h"

namespace tolvane::project {

class Project;

// What the board's plug-and-play changes in one open project: devices come
// and go through the project's undoable edits. GUI thread only.
class PlugAndPlayDevices : public device::PlugAndPlayProject {
public:
    explicit PlugAndPlayDevices(Project& project) : m_project(project) {}

    std::vector<device::DeviceInstancePtr> deviceInstances() const override;
    device::DeviceInstancePtr
    addDevice(const util::UniqueId<orvogen::device::model::DeviceType>& type) override;
    // A device the project does not hold is left alone.
    void removeDevice(const device::DeviceInstancePtr& instance) override;

private:
    Project& m_project;
};

} // namespace tolvane::project
