/*
 * Tracks how much of each device resource is still unclaimed, in a tree that mirrors a device
 * instance and its sub-devices. Claiming empties the sub-devices before the device itself, and
 * freeing refills in the opposite direction. Both may succeed only in part and return the amount
 * they managed. The availability queries change nothing and look up their starting node by
 * searching down from the object they are called on.
 */
#include "orvogen/device/model/DeviceResourceUsage.h"

#include "orvogen/device/model/DeviceInstance.h"

#include <algorithm>
#include <ranges>

namespace orvogen::device::model {

// Takes a snapshot: usages are built recursively for the sub-devices present now, and each
// resource starts at its full quantity. Without a device type only the dynamic resources count.
DeviceResourceUsage::DeviceResourceUsage(DeviceInstance* device) : m_device(device) {
    const auto& subdevices = device->subdevices();
    for (auto entry = subdevices.beginInOrder(); entry != subdevices.endInOrder(); ++entry) {
        DeviceInstance* subdevice = (*entry)->second.get();
        m_subdeviceUsages.emplace(subdevice, std::make_unique<DeviceResourceUsage>(subdevice));
    }
    if (const auto& type = device->deviceType()) {
        for (const auto& resource : type->getProvidedResources())
            m_remaining[resource] = resource->getQuantity();
    }
    for (auto entry = device->getDynamicResourcesBegin(); entry != device->getDynamicResourcesEnd(); ++entry)
        m_remaining[entry->second] = entry->second->getQuantity();
}

DeviceResourceUsage::~DeviceResourceUsage() = default;

// A shortfall is not rolled back. What was taken stays taken, and the caller sees the amount in
// the result.
int DeviceResourceUsage::claimQuantity(const util::XmlString& name, int quantity) {
    if (quantity == 0)
        return 0;
    int taken = 0;
    for (auto& [subdevice, usage] : m_subdeviceUsages) {
        taken += usage->claimQuantity(name, quantity - taken);
        if (taken == quantity)
            return quantity;
    }
    for (auto& [resource, remaining] : m_remaining) {
        if (!(resource->getName() == name))
            continue;
        const int wanted = quantity - taken;
        // With 3 still wanted and 2 remaining, this resource is emptied and the last 1 is left to
        // the next resource of that name.
        if (remaining >= wanted) {
            remaining -= wanted;
            return quantity;
        }
        taken += remaining;
        remaining = 0;
    }
    return taken;
}

int DeviceResourceUsage::freeQuantity(const util::XmlString& name, int quantity) {
    if (quantity == 0)
        return 0;
    int given = 0;
    for (auto& [resource, remaining] : std::views::reverse(m_remaining)) {
        if (!(resource->getName() == name))
            continue;
        const int back = quantity - given;
        // No resource is refilled beyond its own quantity. With quantity 4, 1 remaining and 5 to
        // give back, 3 go here and 2 move on.
        if (remaining + back <= resource->getQuantity()) {
            remaining += back;
            return quantity;
        }
        given += resource->getQuantity() - remaining;
        remaining = resource->getQuantity();
    }
    for (auto& [subdevice, usage] : std::views::reverse(m_subdeviceUsages)) {
        given += usage->freeQuantity(name, quantity - given);
        if (given == quantity)
            return quantity;
    }
    return given;
}

int DeviceResourceUsage::getOwnRemainingQuantity(const util::XmlString& name) const {
    int sum = 0;
    for (const auto& [resource, remaining] : m_remaining) {
        if (resource->getName() == name)
            sum += remaining;
    }
    return sum;
}

const DeviceResourceUsage* DeviceResourceUsage::findUsage(const DeviceInstance* device) const {
    if (device == m_device)
        return this;
    const auto direct = m_subdeviceUsages.find(device);
    if (direct != m_subdeviceUsages.end())
        return direct->second.get();
    for (const auto& [subdevice, usage] : m_subdeviceUsages) {
        if (const DeviceResourceUsage* found = usage->findUsage(device))
            return found;
    }
    return nullptr;
}

// A negative limit counts everything. Otherwise counting stops once the limit is exceeded: with
// limit 3, own 2 and a first child of 2, the result is 4 whatever the other children hold.
int DeviceResourceUsage::getAvailableQuantityBelow(const util::XmlString& name, const DeviceInstance* device,
                                                   int limit) const {
    const DeviceResourceUsage* usage = findUsage(device);
    if (!usage)
        return 0;
    int sum = usage->getOwnRemainingQuantity(name);
    if (limit >= 0 && sum > limit)
        return sum;
    for (const auto& [subdevice, child] : usage->m_subdeviceUsages) {
        sum += getAvailableQuantityBelow(name, subdevice, limit);
        if (limit >= 0 && sum > limit)
            break;
    }
    return sum;
}

// Yields 0 when the top-level device is not in this object's tree.
int DeviceResourceUsage::getAvailableQuantity(const util::XmlString& name, const DeviceInstance* device,
                                              int limit) const {
    return getAvailableQuantityBelow(name, device->topLevelDeviceInstance(), limit);
}

void DeviceResourceUsage::addDynamicResource(const std::shared_ptr<DeviceResource>& resource) {
    m_remaining[resource] = resource->getQuantity();
}

void DeviceResourceUsage::removeDynamicResource(const std::shared_ptr<DeviceResource>& resource) {
    m_remaining.erase(resource);
}

} // namespace orvogen::device::model
