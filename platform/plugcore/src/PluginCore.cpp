/*
 * Holds the out-of-line members of the plug-in base types, including the empty default `init` and
 * `deinit`.
 */
#include <QMetaType>

#include "plugin/plugin/ConfigCallback.h"
#include "plugin/plugin/DataRole.h"
#include "plugin/plugin/Interface.h"
#include "plugin/plugin/Plugin.h"
#include "plugin/plugin/PluginInfo.h"

namespace plugin::plugin {

// Null texts become empty strings, because constructing a std::string from a null pointer is
// undefined.
PluginInfo::PluginInfo(const char* vendor, const char* name, const char* description, int major, int minor,
                       int patch, int build)
    : m_vendor(vendor ? vendor : ""), m_name(name ? name : ""), m_description(description ? description : ""),
      m_numbers{major, minor, patch, build} {}

Interface::Interface(const PluginInfo& info) : m_info(info) {}
Interface::~Interface() = default;
void Interface::init() const {}
void Interface::deinit() const {}

Plugin::~Plugin() = default;
// The virtual destructor runs the derived class's cleanup. The object must come from `new` and
// must not be touched afterwards.
void Plugin::remove() { delete this; }

ConfigCallback::~ConfigCallback() = default;

void registerMetaTypes() { qRegisterMetaType<DataRole>("plugin::plugin::DataRole"); }

} // namespace plugin::plugin
