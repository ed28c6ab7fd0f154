#pragma once

#include "ModbusDebugger.h"

// The board's debugger over the shared USB bridge, which the module detection
// lends out while a project is debugged.
class ModbusVeskDebugger : public ModbusDebugger {
public:
    using ModbusDebugger::ModbusDebugger;

    // Over the bridge, with the settings the module detection uses too.
    bool connect() override;
    using ModbusDebugger::connect;
    // The bridge needs no settings.
    plugin::debug::DebuggerWidget* getWidget() override;
};
