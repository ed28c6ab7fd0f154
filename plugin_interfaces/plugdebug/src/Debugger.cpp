/*
 * Hands the configuration callback to the base class and supplies no widget unless a plug-in
 * overrides getWidget.
 */
#include "plugin/debug/Debugger.h"

namespace plugin::debug {

Debugger::Debugger(::plugin::plugin::ConfigCallback* config, unsigned stackSize)
    : ConfigurablePlugin(config), m_stackSize(stackSize) {}

Debugger::~Debugger() = default;

DebuggerWidget* Debugger::getWidget() {
    return nullptr;
}

} // namespace plugin::debug
