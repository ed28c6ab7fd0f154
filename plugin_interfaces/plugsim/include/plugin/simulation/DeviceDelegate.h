#pragma once

#include "plugin/simulation/Delegate.h"
#include "plugin/simulation/DeviceCallback.h"

namespace plugin::simulation {

// The delegate of a device: the model's device instance while editing, the
// device's execution session while a project runs.
class DeviceDelegate : public Delegate {
public:
    explicit DeviceDelegate(DeviceCallback* callback) : Delegate(callback), m_deviceCallback(callback) {}
    DeviceDelegate(const DeviceDelegate&) = default;
    DeviceDelegate& operator=(const DeviceDelegate&) = default;

    DeviceCallback* getSimCallback() const { return m_deviceCallback; }
    void setSimCallback(DeviceCallback* callback) {
        m_deviceCallback = callback;
        Delegate::setSimCallback(callback);
    }

private:
    DeviceCallback* m_deviceCallback;
};

} // namespace plugin::simulation
