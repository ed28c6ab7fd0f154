#pragma once

#include "plugin/simulation/PluginCallback.h"

namespace plugin::simulation {

// Hands a plug-in object the callback of its block or device. The host owns the
// delegate, outlives the object with it, and may replace the callback between
// any two calls; the object asks for the callback at every call.
class Delegate {
public:
    explicit Delegate(PluginCallback* callback) : m_simCallback(callback) {}
    Delegate(const Delegate&) = default;
    Delegate& operator=(const Delegate&) = default;

protected:
    void setSimCallback(PluginCallback* callback) { m_simCallback = callback; }

private:
    PluginCallback* m_simCallback;
};

} // namespace plugin::simulation
