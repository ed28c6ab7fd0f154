#pragma once

#include "orvocom/com/SerialIntf.h"

// The kernel's own terminal record, which carries any line rate (BOTHER);
// <termios.h> must not be included beside it.
#include <asm/termbits.h>

namespace orvocom::com {

// The setting among a serial port's rates that runs at `baud`; BAUD_CUSTOM,
// which a serial device ignores, when none does.
baudRate_t serialBaudRate(std::uint32_t baud);

// The terminal settings a serial port applies at open, kept up to date by
// its setters: raw bytes, receiver on, modem status ignored. A value outside
// its enumeration leaves its part of the record as it was.
class SerialLine {
public:
    SerialLine();

    void setBaudRate(const baudRate_t& baudRate);
    void setDataBits(const dataBits_t& dataBits);
    void setFlowControl(const flowControl_t& flowControl);
    void setParityMode(const parityMode_t& parityMode);
    void setStopBits(const stopBits_t& stopBits);

    const termios2& settings() const { return m_settings; }

private:
    termios2 m_settings;
};

} // namespace orvocom::com
