/*
 * Builds in memory the terminal settings of a raw serial line, which SerialImpl hands to the
 * kernel when it opens the device. Each setter clears and sets only the bits of its own setting,
 * so the setters can run in any order and repeatedly. A value that a setter does not know leaves
 * the settings unchanged.
 */
#include "SerialLine.h"

#include <array>

namespace orvocom::com {

namespace {

struct LineRate {
    unsigned baud;
    // The kernel's code for the rate, or BOTHER for a rate it has none for.
    tcflag_t code;
};

// Indexed by baudRate_t.
constexpr std::array<LineRate, 14> serialLineRates{{{110, B110},
                                                    {300, B300},
                                                    {600, B600},
                                                    {1200, B1200},
                                                    {2400, B2400},
                                                    {4800, B4800},
                                                    {9600, B9600},
                                                    {14400, BOTHER},
                                                    {19200, B19200},
                                                    {38400, B38400},
                                                    {57600, B57600},
                                                    {115200, B115200},
                                                    {128000, BOTHER},
                                                    {256000, BOTHER}}};

// Indexed by dataBits_t, whose values must therefore follow this order from zero.
constexpr std::array<tcflag_t, 4> serialCharacterSizes{CS5, CS6, CS7, CS8};

constexpr unsigned char serialXon = 0x11;
constexpr unsigned char serialXoff = 0x13;

} // namespace

// The position in the table is the setting: 9600 is found at 6 and 115200 at 11. Only exact rates
// match.
baudRate_t serialBaudRate(std::uint32_t baud) {
    for (std::size_t setting = 0; setting < serialLineRates.size(); ++setting)
        if (serialLineRates[setting].baud == baud)
            return static_cast<baudRate_t>(setting);
    return BAUD_CUSTOM;
}

SerialLine::SerialLine() : m_settings{} {
    // Everything else stays zero, which makes the line raw: no line editing, echo or translation.
    // Zero VMIN and VTIME also make a read without data return 0 bytes, which
    // SerialImpl::readWithin relies on. CREAD turns the receiver on, and CLOCAL ignores the
    // carrier signal.
    m_settings.c_cflag = CREAD | CLOCAL;
}

void SerialLine::setBaudRate(const baudRate_t& baudRate) {
    if (baudRate < 0 || static_cast<std::size_t>(baudRate) >= serialLineRates.size())
        return;
    const LineRate& rate = serialLineRates[static_cast<std::size_t>(baudRate)];
    // The input rate has its own field, IBSHIFT bits higher. Left at zero, it makes the input
    // follow the output rate.
    m_settings.c_cflag = (m_settings.c_cflag & ~(CBAUD | (CBAUD << IBSHIFT))) | rate.code;
    m_settings.c_ispeed = rate.baud;
    // For a BOTHER rate such as 14400 the kernel takes the speed from this number, not from the
    // code.
    m_settings.c_ospeed = rate.baud;
}

void SerialLine::setDataBits(const dataBits_t& dataBits) {
    if (dataBits < 0 || static_cast<std::size_t>(dataBits) >= serialCharacterSizes.size())
        return;
    // The sizes share a bit field, so the old one must go first: CS6 combined with CS7 would read
    // as CS8.
    m_settings.c_cflag =
        (m_settings.c_cflag & ~CSIZE) | serialCharacterSizes[static_cast<std::size_t>(dataBits)];
}

void SerialLine::setFlowControl(const flowControl_t& flowControl) {
    switch (flowControl) {
    case FLOW_CONTROL_NONE:
        m_settings.c_cflag &= ~CRTSCTS;
        m_settings.c_iflag &= ~(IXON | IXOFF);
        m_settings.c_cc[VSTART] = 0;
        m_settings.c_cc[VSTOP] = 0;
        return;
    case FLOW_CONTROL_HARDWARE:
        // The driver now handles RTS itself, and SerialImpl::applyModemLines leaves the modem
        // lines alone in this mode.
        m_settings.c_cflag |= CRTSCTS;
        m_settings.c_iflag &= ~(IXON | IXOFF);
        m_settings.c_cc[VSTART] = 0;
        m_settings.c_cc[VSTOP] = 0;
        return;
    case FLOW_CONTROL_SOFTWARE:
        m_settings.c_cflag &= ~CRTSCTS;
        // Applies to both directions. The driver consumes received 0x11 and 0x13 bytes as control
        // characters, so binary data containing them does not arrive whole.
        m_settings.c_iflag |= IXON | IXOFF;
        m_settings.c_cc[VSTART] = serialXon;
        m_settings.c_cc[VSTOP] = serialXoff;
        return;
    }
}

void SerialLine::setParityMode(const parityMode_t& parityMode) {
    switch (parityMode) {
    case PARITY_EVEN:
        // PARENB alone means even parity, so a PARODD left from an earlier odd setting has to be
        // cleared.
        m_settings.c_cflag = (m_settings.c_cflag & ~PARODD) | PARENB;
        return;
    case PARITY_NONE:
        m_settings.c_cflag &= ~(PARENB | PARODD);
        return;
    case PARITY_ODD:
        m_settings.c_cflag |= PARENB | PARODD;
        return;
    }
}

void SerialLine::setStopBits(const stopBits_t& stopBits) {
    switch (stopBits) {
    case STOP_BITS_ONE:
        m_settings.c_cflag &= ~CSTOPB;
        return;
    case STOP_BITS_TWO:
        m_settings.c_cflag |= CSTOPB;
        return;
    }
}

} // namespace orvocom::com
