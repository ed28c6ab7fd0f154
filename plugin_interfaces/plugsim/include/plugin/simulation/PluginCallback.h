#pragma once

#include "plugin/simulation/DataCallback.h"

namespace plugin::gui {
class Delegate;
}

namespace plugin::simulation {

// The data callback plus what the host keeps per block or device: the depth of
// the value histories its widgets watch, and the place of its plug-in files.
class PluginCallback : public DataCallback {
public:
    PluginCallback();
    PluginCallback(const PluginCallback&);
    PluginCallback& operator=(const PluginCallback&);
    ~PluginCallback() override;

protected:
    // Only the GUI delegates register, on behalf of their widgets.
    friend class ::plugin::gui::Delegate;

    // A watcher wants up to `size` values of the variable per refresh. Counted
    // per size: the history is as deep as the largest size registered.
    virtual void registerInputBufferSize(const char* name, unsigned size) = 0;
    virtual void registerOutputBufferSize(const char* name, unsigned size) = 0;
    virtual void registerStateVariableBufferSize(const char* name, unsigned size) = 0;
    virtual void registerConfigVariableBufferSize(const char* name, unsigned size) = 0;
    // Withdraws one earlier registration of the same name and size.
    virtual void deregisterInputBufferSize(const char* name, unsigned size) = 0;
    virtual void deregisterOutputBufferSize(const char* name, unsigned size) = 0;
    virtual void deregisterStateVariableBufferSize(const char* name, unsigned size) = 0;
    virtual void deregisterConfigVariableBufferSize(const char* name, unsigned size) = 0;

public:
    // The directory of the plug-in's description, so that a plug-in finds the
    // files beside it. The text belongs to the callback and stays valid until
    // the next call on it.
    virtual const char* basePath() const = 0;
};

} // namespace plugin::simulation
