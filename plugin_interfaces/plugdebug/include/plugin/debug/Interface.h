#pragma once

#include "plugin/plugin/ConfigCallback.h"
#include "plugin/plugin/Interface.h"

namespace plugin::debug {

class Debugger;

// The single interface object of a debugger plug-in library, handed out by its
// factory "plugdebugInterface".
class Interface : public ::plugin::plugin::Interface {
public:
    explicit Interface(const ::plugin::plugin::PluginInfo& info);

    // A new debugger of that name reading `stackSize` stack entries, owned by
    // the caller, or null when the library has none. A plug-in library
    // overrides this.
    virtual Debugger* loadDebugger(const char* name, ::plugin::plugin::ConfigCallback* config,
                                   unsigned stackSize) const;
};

} // namespace plugin::debug
