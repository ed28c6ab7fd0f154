/*
 * Keeps the device instances of a project in two containers that change together: m_instances
 * decides membership, and m_inOrder keeps the order of addition and serves the name checks. Adding
 * also initialises the instance, registers it with the project and announces it; removing undoes
 * the registration and the membership.
 */
#include "orvogen/device/model/ProjectDevices.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Project.h"

#include <algorithm>
#include <string>

namespace orvogen::device::model {

using orvogen::observer::DataRole;

void ProjectDevices::addDeviceInstance(const std::shared_ptr<DeviceInstance>& instance) {
    // A second addition of the same instance stops here, so it is not initialised, registered or
    // announced twice.
    if (!m_instances.insert(instance).second)
        return;
    m_inOrder.push_back(instance);
    // An instance without a type skips init() and connect() but is still registered and announced.
    if (const auto& type = instance->deviceType()) {
        instance->init();
        if (type->isAutoConnect())
            instance->connect();
    }
    m_project.registerObserver(DataRole::SDFModelInitialized, instance.get());
    instance->bindToPrograms();
    m_project.notify(DataRole::DeviceInstanceAdded, &m_project, zeb::core::variant::Variant(instance));
}

bool ProjectDevices::removeDeviceInstance(const std::shared_ptr<DeviceInstance>& instance) {
    if (m_instances.erase(instance) == 0)
        return false;
    // Kept for undo, the instance must not bind the programs made meanwhile:
    // the project no longer writes it, so their blocks would name a missing device.
    m_project.deregisterObserver(DataRole::SDFModelInitialized, instance.get());
    m_inOrder.erase(std::find(m_inOrder.begin(), m_inOrder.end(), instance));
    return true;
}

util::XmlString ProjectDevices::generateUniqueDeviceInstanceName(const util::XmlString& proposed) const {
    if (!isTaken(proposed))
        return proposed;
    const std::string base = proposed.toStdString();
    // With "Board" and "Board (2)" taken, the result is "Board (3)". The proposal is not parsed,
    // so a taken "Board (2)" leads to "Board (2) (2)".
    for (unsigned long number = 2;; ++number) {
        const util::XmlString candidate(base + " (" + std::to_string(number) + ")");
        if (!isTaken(candidate))
            return candidate;
    }
}

bool ProjectDevices::isTaken(const util::XmlString& name) const {
    return std::any_of(
        m_inOrder.begin(), m_inOrder.end(),
        [&name](const std::shared_ptr<DeviceInstance>& held) { return held->instanceName() == name; });
}

} // namespace orvogen::device::model
