#pragma once

#include "plugin/simulation/DeviceDelegate.h"

namespace plugin::simulation {

// The part of a device object that knows the device's delegate. Copies refer to
// the same delegate.
class DeviceInterface {
public:
    explicit DeviceInterface(DeviceDelegate& delegate);
    DeviceInterface(const DeviceInterface&) = default;
    virtual ~DeviceInterface();

protected:
    // The delegate's callback at this moment; never to be kept.
    DeviceCallback* getSimCallback() const { return m_delegate.getSimCallback(); }

private:
    DeviceDelegate& m_delegate;
};

} // namespace plugin::simulation
