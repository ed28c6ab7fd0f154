#pragma once

namespace plugin::upload {

// The host's receiver of the modules an uploader detects on the board. The host
// owns it; an uploader only calls it.
class PlugAndPlayCallback {
public:
    virtual bool beginDeviceDefinition(const char* first, const char* second, const char* third) = 0;
    virtual bool addDeviceDefinition(const char* deviceName, const char* typeId) = 0;
    virtual bool cancelDeviceDefinition() = 0;
    virtual bool endDeviceDefinition() = 0;
    virtual bool removeDeviceDefinition(const char* deviceName) = 0;
    virtual bool createSubDevice(const char* first, const char* second) = 0;
    virtual bool endSubDevice() = 0;
    virtual bool createSiblingDevice(const char* first, const char* second) = 0;

protected:
    // Never deleted through this interface.
    ~PlugAndPlayCallback() = default;
};

} // namespace plugin::upload
