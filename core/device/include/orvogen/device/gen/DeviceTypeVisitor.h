#pragma once

#include <memory>

namespace orvogen::device::model {
class DeviceType;
class DeviceTypeSubdevices;
class DeviceTypeActorVariants;
} // namespace orvogen::device::model

namespace orvogen::device::gen {

// What a generator that walks device types (the description writer) offers;
// it derives orvoutil::gen::Generator as well.
class DeviceTypeVisitor {
public:
    DeviceTypeVisitor() = default;
    DeviceTypeVisitor(const DeviceTypeVisitor&) = default;
    DeviceTypeVisitor& operator=(const DeviceTypeVisitor&) = default;
    virtual ~DeviceTypeVisitor() = default;

    virtual void visitDeviceType(const std::shared_ptr<model::DeviceType>& type) = 0;
    virtual void visitDeviceTypeSubdevices(model::DeviceTypeSubdevices& subdevices) = 0;
    virtual void visitDeviceTypeActorVariants(model::DeviceTypeActorVariants& variants) = 0;
};

} // namespace orvogen::device::gen
