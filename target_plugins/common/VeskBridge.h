#pragma once

#include "orvocom/com/USBXpress.h"
#include "vn/hostline.h"

// The line to the board through its USB bridge, as the module detection and
// the debugger both set it up before they open the shared bridge port.
inline void configureVeskBridge(orvocom::com::USBXpress& bridge) {
    bridge.setName("Trenvik Vesk");
    bridge.setNameMatchingMode(NAME_MATCH_PREFIX);
    bridge.setBaudRate(BAUD_CUSTOM);
    bridge.setCustomBaudRate(VN_HOST_LINE_BAUD_RATE);
}
