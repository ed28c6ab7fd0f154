#pragma once

#include "orvocom/com/USBXpress.h"

#include <cstdint>

// The line to the board through its USB bridge, as the module detection and
// the debugger both set it up before they open the shared bridge port.
inline void configureVeskBridge(orvocom::com::USBXpress& bridge) {
    constexpr std::uint32_t veskBridgeRate = 115200;
    bridge.setName("Trenvik Vesk");
    bridge.setNameMatchingMode(NAME_MATCH_PREFIX);
    bridge.setBaudRate(BAUD_CUSTOM);
    bridge.setCustomBaudRate(veskBridgeRate);
}
