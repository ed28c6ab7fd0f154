#include "PlugdebugInterface.h"

#include "ModbusVeskDebugger.h"

#include <cstring>

PlugdebugInterface::PlugdebugInterface()
    : Interface(plugin::plugin::PluginInfo("Modbus Vesk Debugger", "ModbusVeskDebugger", "not specified", -1,
                                           -1, -1, -1)) {}

plugin::debug::Debugger* PlugdebugInterface::loadDebugger(const char* name,
                                                          plugin::plugin::ConfigCallback* config,
                                                          unsigned stackSize) const {
    if (!name || std::strcmp(name, "modbus-vesk") != 0)
        return nullptr;
    return new ModbusVeskDebugger(config, stackSize);
}
