#pragma once

#include "zeb/core/variant/Variant.h"

namespace plugin::plugin {

// The host's configuration store for one plug-in object.
class ConfigCallback {
public:
    virtual ~ConfigCallback();
    virtual zeb::core::variant::Variant readConfig(const char* key) = 0;
    virtual void writeConfig(const char* key, zeb::core::variant::Variant value) = 0;
};

} // namespace plugin::plugin
