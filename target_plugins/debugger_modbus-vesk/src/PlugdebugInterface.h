#pragma once

#include "plugin/debug/Interface.h"

// The interface object of the board's debugger library.
class PlugdebugInterface : public plugin::debug::Interface {
public:
    PlugdebugInterface();

    // A ModbusVeskDebugger for the name "modbus-vesk" exactly, otherwise null.
    plugin::debug::Debugger* loadDebugger(const char* name, plugin::plugin::ConfigCallback* config,
                                          unsigned stackSize) const override;
};
