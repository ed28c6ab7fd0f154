/*
 * Passes the plug-in information to the base class and by default answers null for each debugger
 * name.
 */
#include "plugin/debug/Interface.h"

namespace plugin::debug {

Interface::Interface(const ::plugin::plugin::PluginInfo& info) : ::plugin::plugin::Interface(info) {}

Debugger* Interface::loadDebugger(const char*, ::plugin::plugin::ConfigCallback*, unsigned) const {
    return nullptr;
}

} // namespace plugin::debug
