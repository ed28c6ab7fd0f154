#pragma once

#include "orvocom/com/SerialIntf.h"
#include "orvocom/com/USBXpressIntf.h"

#include <cstdint>
#include <string>

namespace orvocom::com {

// What a bridge port applies at open: the product name it looks for and the
// line settings.
struct USBXpressSettings {
    std::string name = "none";
    nameMatchingMode_t nameMatchingMode = NAME_MATCH_PREFIX;
    baudRate_t baudRate = BAUD_57600;
    // The rate in baud for BAUD_CUSTOM.
    std::uint32_t customBaudRate = 0;
    dataBits_t dataBits = DATA_BITS_8;
    flowControl_t flowControl = FLOW_CONTROL_NONE;
    parityMode_t parityMode = PARITY_NONE;
    stopBits_t stopBits = STOP_BITS_ONE;
    // Kept for the callers that set it; the bridge has no such setting.
    bool lowLatency = false;
};

} // namespace orvocom::com
