#pragma once

#include "plugin/plugin/DataRole.h"
#include "plugin/simulation/PluginCallback.h"

namespace plugin::simulation {

// The host's callback of one device. Defined here whole: it is compiled into
// the libraries that implement it.
class DeviceCallback : public PluginCallback {
public:
    DeviceCallback() = default;
    DeviceCallback(const DeviceCallback&) = default;
    DeviceCallback& operator=(const DeviceCallback&) = default;
    ~DeviceCallback() override = default;

    // The callback of the parent of a sub-device; null for a device without one.
    virtual DeviceCallback* getParent() const = 0;
    // Asks the host to open the real device's connection; false when the
    // device has none.
    virtual bool connect() = 0;
    virtual bool disconnect() = 0;
    // The device plug-in reports that its device is now connected, or lost.
    virtual void connected() = 0;
    virtual void disconnected() = 0;
    // A message to the device's widgets, passed on unchanged.
    virtual void postMessage(::plugin::plugin::DataRole role, const zeb::core::variant::Variant& value) = 0;

    virtual bool hasActorVariant(const char* name) const = 0;
    // Two parallel arrays, the variants' names and their block types, and their
    // length. The arrays belong to the callback and stay valid until the
    // device's variants change; a null out-pointer leaves all three untouched.
    virtual void getActorVariants(char*** names, char*** types, int* count) const = 0;
    // How many blocks of the project use the variant; -1 for no such variant.
    virtual int getActorVariantGlobalUseCount(const char* name) const = 0;

    virtual bool hasInput(const char* name) const = 0;
    // The input names and their number; the array belongs to the callback.
    virtual void getInputs(char*** names, int* count) const = 0;
    virtual bool hasOutput(const char* name) const = 0;
    virtual void getOutputs(char*** names, int* count) const = 0;
};

} // namespace plugin::simulation
