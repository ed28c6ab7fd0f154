/*
 * Checks how a port's settings become a Linux termios2 record. The parameterised cases open a port
 * on a pseudo-terminal and read the record back from the kernel through a second descriptor, so
 * they cover the whole path from the settings to the device. Another test changes settings on an
 * open port and compares the kernel's view before and after a reopen. The last two tests work on
 * the record class alone, without a device, and look at its flags directly.
 */
#include "../src/SerialLine.h"

#include "orvocom/com/Serial.h"
#include "testing/PseudoTerminal.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <sys/ioctl.h>

namespace {

using orvocom::com::Serial;
using orvocom::com::SerialLine;
using testing_support::PseudoTerminal;

// Asks with TCGETS2 because termios2 carries the speeds as plain numbers, which a rate without its
// own B constant needs. A failed request throws: a zeroed record would otherwise pass the checks
// that expect cleared flags.
termios2 kernelLineSettings(int device) {
    termios2 settings{};
    if (::ioctl(device, TCGETS2, &settings) != 0)
        throw std::runtime_error("TCGETS2 failed");
    return settings;
}

struct SerialLineCase {
    baudRate_t baudRate;
    dataBits_t dataBits;
    flowControl_t flowControl;
    parityMode_t parityMode;
    stopBits_t stopBits;
    // What the kernel reports for the device afterwards.
    tcflag_t rateCode;
    // Bits per second, expected in both directions. This is what tells 14400 from 128000, since
    // both have the rate code BOTHER.
    unsigned speed;
    bool twoStopBits;
    bool oddParity;
    bool rtsCts;
    bool xonXoff;
};

std::ostream& operator<<(std::ostream& out, const SerialLineCase& line) {
    return out << "rate " << line.baudRate << " bits " << line.dataBits << " flow " << line.flowControl
               << " parity " << line.parityMode << " stop " << line.stopBits;
}

class SerialLineOnTheDevice : public testing::TestWithParam<SerialLineCase> {};

// A pseudo-terminal keeps rates, stop bits, the odd-parity flag and flow
// control; it always reports 8 bits without parity, so character size and
// parity enable are checked on the record the port applies (below).
TEST_P(SerialLineOnTheDevice, IsWhatTheKernelReportsAfterOpen) {
    const SerialLineCase& line = GetParam();
    PseudoTerminal pty;
    const auto port = Serial::create(pty.devicePath().c_str(), line.baudRate, line.dataBits, line.flowControl,
                                     line.parityMode, line.stopBits, false, nullptr);
    port->open();

    const termios2 settings = kernelLineSettings(pty.device());
    // CBAUD cuts the rate code out of the control flags, so the other flags in the same word don't
    // disturb the comparison.
    EXPECT_EQ(settings.c_cflag & CBAUD, line.rateCode);
    EXPECT_EQ(settings.c_ospeed, line.speed);
    EXPECT_EQ(settings.c_ispeed, line.speed);
    EXPECT_EQ((settings.c_cflag & CSTOPB) != 0, line.twoStopBits);
    EXPECT_EQ((settings.c_cflag & PARODD) != 0, line.oddParity);
    EXPECT_EQ((settings.c_cflag & CRTSCTS) != 0, line.rtsCts);
    // Software flow control counts as on when both flags are set: IXON obeys the peer's stop and
    // start characters, IXOFF sends them.
    EXPECT_EQ((settings.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF), line.xonXoff);
    // Any other input flag could change the data; ICRNL, for example, turns a received 0x0D into
    // 0x0A.
    EXPECT_EQ(settings.c_iflag & ~(IXON | IXOFF), 0u) << "raw input";
    // With OPOST and ONLCR left on, a sent 0x0A would go out as 0x0D 0x0A.
    EXPECT_EQ(settings.c_oflag, 0u) << "raw output";
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw bytes, no echo";
    // The start and stop characters matter just when XON/XOFF is in use, so the other cases leave
    // them unchecked.
    if (line.xonXoff) {
        EXPECT_EQ(settings.c_cc[VSTART], 0x11);
        EXPECT_EQ(settings.c_cc[VSTOP], 0x13);
    }
}

// The rates 14400, 128000 and 256000 have no B constant on Linux, so they are expected as BOTHER
// with the number in the speed fields. The case with even parity expects PARODD to be clear, as
// that flag marks odd parity alone.
INSTANTIATE_TEST_SUITE_P(
    Settings, SerialLineOnTheDevice,
    testing::Values(SerialLineCase{BAUD_9600, DATA_BITS_8, FLOW_CONTROL_NONE, PARITY_NONE, STOP_BITS_ONE,
                                   B9600, 9600, false, false, false, false},
                    SerialLineCase{BAUD_110, DATA_BITS_7, FLOW_CONTROL_NONE, PARITY_EVEN, STOP_BITS_TWO, B110,
                                   110, true, false, false, false},
                    SerialLineCase{BAUD_19200, DATA_BITS_8, FLOW_CONTROL_HARDWARE, PARITY_ODD, STOP_BITS_ONE,
                                   B19200, 19200, false, true, true, false},
                    SerialLineCase{BAUD_115200, DATA_BITS_5, FLOW_CONTROL_SOFTWARE, PARITY_NONE,
                                   STOP_BITS_ONE, B115200, 115200, false, false, false, true},
                    SerialLineCase{BAUD_14400, DATA_BITS_8, FLOW_CONTROL_NONE, PARITY_NONE, STOP_BITS_ONE,
                                   BOTHER, 14400, false, false, false, false},
                    SerialLineCase{BAUD_128000, DATA_BITS_8, FLOW_CONTROL_NONE, PARITY_NONE, STOP_BITS_ONE,
                                   BOTHER, 128000, false, false, false, false},
                    SerialLineCase{BAUD_256000, DATA_BITS_8, FLOW_CONTROL_NONE, PARITY_ODD, STOP_BITS_TWO,
                                   BOTHER, 256000, true, true, false, false}));

TEST(SerialLineSettings, TakeEffectAtTheNextOpen) {
    PseudoTerminal pty;
    const auto port = Serial::create(pty.devicePath().c_str(), BAUD_9600, DATA_BITS_8, FLOW_CONTROL_NONE,
                                     PARITY_NONE, STOP_BITS_ONE, false, nullptr);
    port->open();
    port->setBaudRate(BAUD_57600);
    port->setStopBits(STOP_BITS_TWO);
    // The getter tells the new setting at once, while the kernel still holds the 9600 of the first
    // open.
    EXPECT_EQ(port->getBaudRate(), BAUD_57600);
    EXPECT_EQ(kernelLineSettings(pty.device()).c_ospeed, 9600u);
    port->close();
    port->open();
    EXPECT_EQ(kernelLineSettings(pty.device()).c_ospeed, 57600u);
    EXPECT_NE(kernelLineSettings(pty.device()).c_cflag & CSTOPB, 0u);
}

TEST(SerialLineRecord, MapsCharacterSizesAndParity) {
    struct Case {
        dataBits_t dataBits;
        parityMode_t parityMode;
        tcflag_t size;
        tcflag_t parity;
    };
    for (const Case& line :
         {Case{DATA_BITS_5, PARITY_EVEN, CS5, PARENB}, Case{DATA_BITS_6, PARITY_NONE, CS6, 0},
          Case{DATA_BITS_7, PARITY_ODD, CS7, PARENB | PARODD}, Case{DATA_BITS_8, PARITY_NONE, CS8, 0}}) {
        SerialLine record;
        // Starts from odd parity so that the later call has flags to clear. Without this, the
        // PARITY_NONE cases would also pass if setting no parity did nothing.
        record.setParityMode(PARITY_ODD);
        record.setDataBits(line.dataBits);
        record.setParityMode(line.parityMode);
        EXPECT_EQ(record.settings().c_cflag & CSIZE, line.size) << line.dataBits;
        EXPECT_EQ(record.settings().c_cflag & (PARENB | PARODD), line.parity) << line.parityMode;
        EXPECT_NE(record.settings().c_cflag & CREAD, 0u) << "the receiver is on";
    }
}

TEST(SerialLineRecord, KeepsItsPartForValuesOutsideTheEnumerations) {
    SerialLine record;
    record.setBaudRate(BAUD_19200);
    record.setDataBits(DATA_BITS_7);
    record.setParityMode(PARITY_EVEN);
    // A copy taken after valid settings, with values the calls below would visibly disturb if they
    // wrote anything.
    const termios2 before = record.settings();
    // BAUD_CUSTOM is a named setting, yet the record has no number to go with it, so it is
    // expected to keep 19200 just as it does for -1.
    record.setBaudRate(BAUD_CUSTOM);
    record.setBaudRate(static_cast<baudRate_t>(-1));
    record.setDataBits(static_cast<dataBits_t>(4));
    record.setParityMode(static_cast<parityMode_t>(3));
    record.setFlowControl(static_cast<flowControl_t>(3));
    record.setStopBits(static_cast<stopBits_t>(2));
    // One comparison covers the rate code, character size, parity, stop bits and hardware flow
    // control, which share c_cflag; XON/XOFF sits in c_iflag.
    EXPECT_EQ(record.settings().c_cflag, before.c_cflag);
    EXPECT_EQ(record.settings().c_iflag, before.c_iflag);
    EXPECT_EQ(record.settings().c_ospeed, 19200u);
}

} // namespace
