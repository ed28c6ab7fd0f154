#pragma once

#include "util/XmlString.h"

#include <memory>
#include <set>
#include <vector>

namespace orvogen::model {
class Project;
}

namespace orvogen::device::model {

class DeviceInstance;

// The device instances of a project, kept as the project adds them: the
// project's device half, which it holds and answers device names from.
// Used in the GUI thread only.
class ProjectDevices {
public:
    using List = std::vector<std::shared_ptr<DeviceInstance>>;

    explicit ProjectDevices(orvogen::model::Project& project) : m_project(project) {}
    ProjectDevices(const ProjectDevices&) = delete;
    ProjectDevices& operator=(const ProjectDevices&) = delete;

    // Adds an instance not yet held: an instance with a type is initialised and,
    // when its type says so, connected; it hears the programs the project
    // announces (SDFModelInitialized) and is bound to those it missed while
    // it was removed; the project announces it (DeviceInstanceAdded, the
    // instance as value).
    void addDeviceInstance(const std::shared_ptr<DeviceInstance>& instance);
    // Lets a held instance go, keeping the others in their order; it hears no
    // more programs. False when not held.
    bool removeDeviceInstance(const std::shared_ptr<DeviceInstance>& instance);
    // The proposed name when no held instance has it, else the first of the
    // name followed by " (n)", n = 2, 3, ..., that none has.
    util::XmlString generateUniqueDeviceInstanceName(const util::XmlString& proposed) const;

    // In the order they were added.
    const List& deviceInstances() const { return m_inOrder; }

private:
    bool isTaken(const util::XmlString& name) const;

    orvogen::model::Project& m_project;
    std::set<std::shared_ptr<DeviceInstance>> m_instances;
    List m_inOrder;
};

} // namespace orvogen::device::model
