#pragma once

#include "plugin/plugin/ConfigCallback.h"
#include "util/Config.h"
#include "util/KeyValueFilter.h"
#include "zeb/core/variant/Variant.h"

namespace plugin::plugin {

// Base of plug-in objects that have settings (uploaders, debuggers and their
// widgets). The host hands over the description's environment filter and
// configuration right after creating the object; the object reads and writes its
// per-project settings through the host's callback.
class ConfigurablePlugin {
public:
    ConfigurablePlugin(const ConfigurablePlugin&) = default;
    ConfigurablePlugin& operator=(const ConfigurablePlugin&) = default;
    virtual ~ConfigurablePlugin();

    void setEnvironment(const util::KeyValueFilter& environment) { m_environment = environment; }
    void setConfig(const util::Config& config) { m_config = config; }

protected:
    // The callback belongs to the host; without one, reads give an empty value and
    // writes are dropped.
    explicit ConfigurablePlugin(ConfigCallback* callback) : m_callback(callback) {}

    zeb::core::variant::Variant readConfig(const char* key) const;
    void writeConfig(const char* key, zeb::core::variant::Variant value);

    ConfigCallback* getConfigCallback() const { return m_callback; }
    const util::KeyValueFilter& getEnvironment() const { return m_environment; }
    const util::Config& getConfig() const { return m_config; }

private:
    ConfigCallback* m_callback;
    util::KeyValueFilter m_environment;
    util::Config m_config;
};

} // namespace plugin::plugin
