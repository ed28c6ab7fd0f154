/*
 * Declares a Device that overrides all six operations left pure virtual there, which makes it a
 * class that can be instantiated.
 */
#pragma once

#include "plugin/simulation/Device.h"

namespace plugin::simulation {

// A device object without behaviour.
class DummyDevice : public Device {
public:
    DummyDevice(DeviceDelegate& delegate, Device* parent);
    void open() override;
    void close() override;
    void start() override;
    void stop() override;
    void read() override;
    void write() override;
};

} // namespace plugin::simulation
