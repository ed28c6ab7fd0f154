#pragma once

#include "plugin/debug/Debugging.h"
#include "plugin/plugin/ConfigCallback.h"
#include "plugin/plugin/ConfigurablePlugin.h"

namespace plugin::debug {

class DebuggerWidget;

// A debugger plug-in object: controls the program on the board and reads its
// objects (the Debugging operations, which the plug-in implements), with the
// number of 16-bit stack entries the host reads from the target. Operations
// report failure by returning false; they do not throw for communication errors.
class Debugger : public ::plugin::plugin::ConfigurablePlugin, public Debugging {
public:
    Debugger(::plugin::plugin::ConfigCallback* config, unsigned stackSize);
    Debugger(const Debugger&) = default;
    Debugger& operator=(const Debugger&) = default;
    ~Debugger() override;

    virtual DebuggerWidget* getWidget();

    unsigned getStackSize() const { return m_stackSize; }
    void setStackSize(unsigned stackSize) { m_stackSize = stackSize; }

private:
    unsigned m_stackSize;
};

} // namespace plugin::debug
