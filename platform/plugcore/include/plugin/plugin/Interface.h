#pragma once

#include "plugin/plugin/PluginInfo.h"

namespace plugin::plugin {

// Base of the single interface object of a plug-in library. The library's factory
// hands out a pointer to it; the host calls `init` once after obtaining it and
// `deinit` once when it lets go of it.
class Interface {
public:
    explicit Interface(const PluginInfo& info);
    Interface(const Interface&) = default;
    Interface& operator=(const Interface&) = default;
    virtual ~Interface();

    virtual void init() const;
    virtual void deinit() const;

    const PluginInfo& info() const { return m_info; }

private:
    PluginInfo m_info;
};

} // namespace plugin::plugin
