/*
 * Checks the serial port's life on a real terminal device: opening, waiting, reading, writing,
 * flushing and closing. A pseudo-terminal stands in for the line; the test plays the peer on the
 * controller side while the port opens the device side. Data normally goes from the controller
 * through select, which reports that something is ready, to read. Tests that need a port already
 * open share a fixture, and those about opening, closing or callbacks build their own.
 */
#include "orvocom/com/Serial.h"

#include "orvocom/com/ComException.h"
#include "testing/PseudoTerminal.h"

#include <asm/termbits.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>

namespace {

using orvocom::com::ComException;
using orvocom::com::Serial;
using orvocom::com::TimeoutException;
using testing_support::PseudoTerminal;

// Kept outside the tests because the callback takes no arguments and has no other place to count.
// A test zeroes it right before the select it measures.
int serialTestCallbacks = 0;
void countSerialTestCallback() {
    ++serialTestCallbacks;
}

// Creates the port without opening it, so a test can also look at failures to open and at closed
// ports.
std::shared_ptr<Serial> serialPortOn(const std::string& name,
                                     orvocom::com::BlockedCallback blocked = nullptr) {
    return Serial::create(name.c_str(), BAUD_9600, DATA_BITS_8, FLOW_CONTROL_NONE, PARITY_NONE, STOP_BITS_ONE,
                          false, blocked);
}

class SerialPort : public testing::Test {
protected:
    void SetUp() override { port->open(); }

    // Must come before the port, whose initialiser needs the path. Members go in reverse order, so
    // the port is released while the terminal still exists.
    PseudoTerminal pty;
    std::shared_ptr<Serial> port = serialPortOn(pty.devicePath());
};

TEST_F(SerialPort, DeliversThePeersBytesInOrderAndSendsItsOwn) {
    // Since 7 is odd, i * 7 runs through all 256 byte values before it repeats; index 37, for
    // example, gives 259, stored as 3. Control characters are among them, so a terminal not in raw
    // mode would spoil the data.
    std::vector<std::uint8_t> sent(600);
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<std::uint8_t>(i * 7);
    pty.writeOnController(sent);

    std::vector<std::uint8_t> received;
    while (received.size() < sent.size()) {
        // Bounds the wait, so lost bytes fail the test after 5 seconds. A read may return fewer
        // bytes than the chunk holds, hence the loop and the use of count.
        ASSERT_EQ(port->select(true, false, 5.0), 1u);
        std::uint8_t chunk[64];
        const std::uint32_t count = port->read(chunk, sizeof chunk);
        received.insert(received.end(), chunk, chunk + count);
    }
    EXPECT_EQ(received, sent);

    const std::vector<std::uint8_t> request{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A};
    EXPECT_EQ(port->write(request.data(), static_cast<std::uint32_t>(request.size())), request.size());
    EXPECT_EQ(pty.readOnController(request.size(), std::chrono::seconds(5)), request);
}

TEST_F(SerialPort, SelectWithoutDataThrowsTimeout) {
    try {
        port->select(true, false, 0.05);
        FAIL() << "no timeout";
    } catch (const TimeoutException& timeout) {
        EXPECT_STREQ(timeout.what(), "Timeout");
    }
}

TEST_F(SerialPort, TheHeldByteComesFirstAndTheRestOfTheBufferIsZeroed) {
    pty.writeOnController({'A', 'B', 'C'});
    ASSERT_EQ(port->select(true, false, 5.0), 1u);
    // The first select took a byte that the port now holds for the next read, so a second one
    // answers without waiting.
    EXPECT_EQ(port->select(true, false, 0.0), 1u) << "a held byte is ready at once";

    std::uint8_t buffer[10];
    // Filled with 0xFF so that the zeros after the third byte can only come from the read.
    std::fill(std::begin(buffer), std::end(buffer), 0xFF);
    // A read of no bytes must not use up the held byte: the next read still begins with 'A'.
    EXPECT_EQ(port->read(buffer, 0), 0u);
    ASSERT_EQ(port->read(buffer, 10), 3u);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + 10),
              (std::vector<std::uint8_t>{'A', 'B', 'C', 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SerialPort, AHeldByteDoesNotSurviveCloseAndReopen) {
    pty.writeOnController({'X'});
    ASSERT_EQ(port->select(true, false, 5.0), 1u);
    port->close();
    port->open();
    // A byte held over from before the close would be read here as 'X', ahead of this one.
    pty.writeOnController({'Z'});
    ASSERT_EQ(port->select(true, false, 5.0), 1u);
    std::uint8_t byte = 0;
    ASSERT_EQ(port->read(&byte, 1), 1u);
    EXPECT_EQ(byte, 'Z');
}

class SerialPoll : public SerialPort, public testing::WithParamInterface<double> {};

TEST_P(SerialPoll, SeesDataThatHasArrived) {
    pty.writeOnController({'Q'});
    // These time-outs leave no time to wait, so the byte must be in the device's queue before
    // select looks.
    pty.awaitPendingOnDevice(1);
    ASSERT_EQ(port->select(true, false, GetParam()), 1u);
    std::uint8_t byte = 0;
    ASSERT_EQ(port->read(&byte, 1), 1u);
    EXPECT_EQ(byte, 'Q');
}

// A negative time-out polls and does not wait forever; 0.0004 s is less than one millisecond and
// has to poll as well.
INSTANTIATE_TEST_SUITE_P(TimeOutsWithoutWaiting, SerialPoll, testing::Values(0.0, -1.0, 0.0004));

TEST(SerialSelect, CallsTheBlockedCallbackAfterEveryStepOf20Ms) {
    PseudoTerminal pty;
    const auto port = serialPortOn(pty.devicePath(), countSerialTestCallback);
    port->open();
    serialTestCallbacks = 0;
    EXPECT_THROW(port->select(true, false, 0.1), TimeoutException);
    // 0.1 s makes five steps of 20 ms, with one call after each.
    EXPECT_EQ(serialTestCallbacks, 5);

    pty.writeOnController({'1'});
    serialTestCallbacks = 0;
    EXPECT_EQ(port->select(true, false, 5.0), 1u);
    // The data is already written, so the step in which it is seen depends on timing; at least one
    // call is all that can be expected.
    EXPECT_GE(serialTestCallbacks, 1);
}

TEST_F(SerialPort, FlushDiscardsWhatArrived) {
    pty.writeOnController({'1', '2', '3'});
    // A byte still on its way during the flush would arrive afterwards and make the select below
    // succeed.
    pty.awaitPendingOnDevice(3);
    EXPECT_TRUE(port->flush(true, false));
    EXPECT_THROW(port->select(true, false, 0.05), TimeoutException);
}

TEST(SerialFlush, WithNeitherQueueDoesNothingEvenOnAClosedPort) {
    // The port was never opened, so success here shows that the call returns before it needs a
    // device.
    EXPECT_TRUE(serialPortOn("/dev/null")->flush(false, false));
}

// The kernel's exclusive-use flag of the device, read through the test's own
// descriptor.
int exclusiveFlag(const PseudoTerminal& pty) {
    // Starts at -1, which is neither state of the flag, so a failed request can't pass for 0 or 1.
    int flag = -1;
    EXPECT_EQ(::ioctl(pty.device(), TIOCGEXCL, &flag), 0);
    return flag;
}

TEST(SerialOpen, ASecondOpenOfAHeldDeviceIsRefused) {
    PseudoTerminal pty;
    const auto first = serialPortOn(pty.devicePath());
    first->open();
    const auto second = serialPortOn(pty.devicePath());
    EXPECT_THROW(
        try { second->open(); } catch (const ComException& refused) {
            // This is the system's text for EBUSY, which the kernel gives for a terminal in
            // exclusive use.
            EXPECT_STREQ(refused.what(), "Device or resource busy");
            throw;
        },
        ComException);
    EXPECT_FALSE(second->isConnected());
    EXPECT_TRUE(first->isConnected());
    EXPECT_EQ(exclusiveFlag(pty), 1);

    // Closing ends the exclusivity even though the test still holds the
    // device, as other programs may.
    first->close();
    EXPECT_EQ(exclusiveFlag(pty), 0);
    second->open();
    EXPECT_TRUE(second->isConnected());
}

TEST(SerialOpen, FailuresCarryTheSystemsText) {
    struct Case {
        const char* name;
        const char* message;
    };
    // The second name has no leading slash and is looked for in /dev, where it is missing too.
    // /dev/null can be opened but is no terminal, so the first terminal request on it fails.
    for (const Case& failing : {Case{"/dev/no-such-tty", "No such file or directory"},
                                Case{"no-such-tty", "No such file or directory"},
                                Case{"/dev/null", "Inappropriate ioctl for device"}}) {
        const auto port = serialPortOn(failing.name);
        try {
            port->open();
            ADD_FAILURE() << failing.name << " opened";
        } catch (const ComException& error) {
            EXPECT_STREQ(error.what(), failing.message) << failing.name;
        }
    }
}

TEST(SerialOpen, ANameOutsideSlashIsADeviceInDev) {
    PseudoTerminal pty;
    // A path such as "/dev/pts/3" becomes "pts/3": it still contains a slash, so what counts is
    // whether the name begins with one.
    const auto port = serialPortOn(pty.devicePath().substr(std::string("/dev/").size()));
    port->open();
    pty.writeOnController({'n'});
    EXPECT_EQ(port->select(true, false, 5.0), 1u);
}

TEST(SerialClose, ReleasingTheLastOwnerOfAnOpenPortClosesTheDevice) {
    PseudoTerminal pty;
    const int before = pty.descriptorsOnDevice();
    auto port = serialPortOn(pty.devicePath());
    port->open();
    auto otherOwner = port;
    ASSERT_EQ(pty.descriptorsOnDevice(), before + 1);
    port.reset();
    // The second owner keeps the device open; the descriptor goes with the last reference.
    EXPECT_EQ(pty.descriptorsOnDevice(), before + 1);
    otherOwner.reset();
    EXPECT_EQ(pty.descriptorsOnDevice(), before);
}

TEST(SerialClose, OnAClosedPortDoesNothingAndOperationsNameThePort) {
    const auto port = serialPortOn("/dev/ttyNotOpen");
    // Closing a port that was never opened must not throw.
    port->close();
    EXPECT_FALSE(port->isConnected());
    std::uint8_t byte = 0;
    try {
        port->read(&byte, 1);
        FAIL() << "read on a closed port";
    } catch (const ComException& error) {
        EXPECT_STREQ(error.what(), "The port \"/dev/ttyNotOpen\" is not open.");
    }
    EXPECT_THROW(port->write(&byte, 1), ComException);
    EXPECT_THROW(port->select(true, false, 0.01), ComException);
}

} // namespace
