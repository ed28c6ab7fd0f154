#include "ModbusVeskDebugger.h"

#include "VeskBridge.h"

bool ModbusVeskDebugger::connect() {
    setSlaveId(slaveAddress);
    const std::shared_ptr<orvocom::com::USBXpressProxy> bridge = orvocom::com::USBXpressProxy::singleton();
    if (!bridge)
        return false;
    configureVeskBridge(*bridge);
    return connect(bridge);
}

plugin::debug::DebuggerWidget* ModbusVeskDebugger::getWidget() {
    return nullptr;
}
