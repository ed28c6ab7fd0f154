#pragma once

#include "plugin/simulation/PluginCallback.h"

namespace plugin::simulation {

class DeviceCallback;

// The host's callback of one block.
class UnitCallback : public PluginCallback {
public:
    UnitCallback();
    UnitCallback(const UnitCallback&);
    UnitCallback& operator=(const UnitCallback&);
    ~UnitCallback() override;

    // The callback of the device the block is bound to; null for a block that
    // belongs to no device.
    virtual DeviceCallback* getDeviceCallback() const = 0;
    // The name of the block's variant; owned by the callback, valid until the
    // next call on it.
    virtual const char* getVariantName() const = 0;
    virtual bool isGuiVisible() const = 0;
};

} // namespace plugin::simulation
