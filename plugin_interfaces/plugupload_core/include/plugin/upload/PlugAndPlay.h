#pragma once

#include "plugin/upload/PlugAndPlayCallback.h"

namespace plugin::upload {

// Passes detected modules on to the host's callback; without a callback every
// operation answers false and does nothing.
class PlugAndPlay {
public:
    explicit PlugAndPlay(PlugAndPlayCallback* callback);

    bool beginDeviceDefinition(const char* first, const char* second, const char* third);
    bool addDeviceDefinition(const char* deviceName, const char* typeId);
    bool cancelDeviceDefinition();
    bool endDeviceDefinition();
    bool removeDeviceDefinition(const char* deviceName);
    bool createSubDevice(const char* first, const char* second);
    bool endSubDevice();
    bool createSiblingDevice(const char* first, const char* second);

private:
    PlugAndPlayCallback* m_callback;
};

} // namespace plugin::upload
