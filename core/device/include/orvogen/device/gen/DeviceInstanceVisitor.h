#pragma once

#include <memory>

namespace orvogen::device::model {
class DeviceInstance;
}

namespace orvogen::device::gen {

// What a generator that visits device instances offers (the project writer,
// the device simulators); it derives orvoutil::gen::Generator as well.
class DeviceInstanceVisitor {
public:
    DeviceInstanceVisitor() = default;
    DeviceInstanceVisitor(const DeviceInstanceVisitor&) = default;
    DeviceInstanceVisitor& operator=(const DeviceInstanceVisitor&) = default;
    virtual ~DeviceInstanceVisitor() = default;

    virtual void visitDeviceInstance(const std::shared_ptr<model::DeviceInstance>& instance) = 0;
};

} // namespace orvogen::device::gen
