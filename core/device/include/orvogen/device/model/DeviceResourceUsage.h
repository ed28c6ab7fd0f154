#pragma once

#include "orvogen/device/model/DeviceResource.h"
#include "util/XmlString.h"

#include <map>
#include <memory>

namespace orvogen::device::model {

class DeviceInstance;

// One node of the resource accounting of one program: it stands for one device
// instance, mirrors that instance's sub-devices and keeps how much of each of
// its resources is still unclaimed. The top-level device instance owns one
// root per program. Resources are named by their name alone; a quantity stays
// between 0 and the resource's declared quantity whatever is claimed or freed.
class DeviceResourceUsage {
public:
    // Builds the node and the nodes of all sub-devices of the device instance,
    // for one program (the top-level instance keeps the roots by program).
    explicit DeviceResourceUsage(DeviceInstance* device);
    DeviceResourceUsage(const DeviceResourceUsage&) = delete;
    DeviceResourceUsage& operator=(const DeviceResourceUsage&) = delete;
    virtual ~DeviceResourceUsage();

    // Takes up to `quantity` of the name from the sub-devices first (depth
    // first), then from this node's own resources; the quantity taken.
    int claimQuantity(const util::XmlString& name, int quantity);
    // Gives back up to `quantity` in exactly the reverse order; the quantity
    // given back.
    int freeQuantity(const util::XmlString& name, int quantity);
    // This node's own remaining quantity of the name.
    int getOwnRemainingQuantity(const util::XmlString& name) const;
    // The node of the device instance in this node's tree, or null.
    const DeviceResourceUsage* findUsage(const DeviceInstance* device) const;
    // The remaining quantity of the name in the sub-tree of the device
    // instance, searched from this node. With a limit of 0 or more the search
    // stops once the sum exceeds the limit; a negative limit counts everything.
    int getAvailableQuantityBelow(const util::XmlString& name, const DeviceInstance* device, int limit) const;
    // The same over the whole tree of the device's top-level instance.
    int getAvailableQuantity(const util::XmlString& name, const DeviceInstance* device, int limit) const;
    // Counts the resource with its full quantity (anew when it is counted already).
    void addDynamicResource(const std::shared_ptr<DeviceResource>& resource);
    void removeDynamicResource(const std::shared_ptr<DeviceResource>& resource);

private:
    DeviceInstance* m_device;
    std::map<const DeviceInstance*, std::unique_ptr<DeviceResourceUsage>> m_subdeviceUsages;
    std::map<std::shared_ptr<DeviceResource>, int> m_remaining;
};

} // namespace orvogen::device::model
