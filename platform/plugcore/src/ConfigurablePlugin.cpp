/*
 * Passes setting reads and writes on to the host's callback, checking for null on each call so
 * that an object created without a callback still works.
 */
#include "plugin/plugin/ConfigurablePlugin.h"

#include <utility>

namespace plugin::plugin {

ConfigurablePlugin::~ConfigurablePlugin() = default;

zeb::core::variant::Variant ConfigurablePlugin::readConfig(const char* key) const {
    return m_callback ? m_callback->readConfig(key) : zeb::core::variant::Variant();
}

void ConfigurablePlugin::writeConfig(const char* key, zeb::core::variant::Variant value) {
    if (m_callback) {
        m_callback->writeConfig(key, std::move(value));
    }
}

} // namespace plugin::plugin
