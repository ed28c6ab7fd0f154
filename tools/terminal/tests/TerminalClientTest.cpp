/*
 * Runs the client against a backend of simulated boards on pseudo-terminals. The tests follow a
 * connection from finding a board by its name, through setting up the line, to carrying bytes and
 * pulsing the reset pin. Each test gets its own backend, adds boards to it and then compares what
 * the client reports with what the board saw.
 */
#include "lumbrelveskprotocol/com/TerminalClient.h"

#include "orvocom/com/USBXpressPtyBackend.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using lumbrelveskprotocol::com::TerminalClient;
using orvocom::com::USBXpressPtyOperation;

// The fixture keeps the backend's concrete type, so that tests can add boards and inspect them
// while the client uses the same object.
class TerminalLink : public ::testing::Test {
protected:
    const std::shared_ptr<orvocom::com::USBXpressPtyBackend> backend =
        std::make_shared<orvocom::com::USBXpressPtyBackend>();
};

TEST_F(TerminalLink, withoutBoardNothingOpens) {
    TerminalClient client(nullptr, backend);
    EXPECT_FALSE(client.isDeviceAvailable());
    EXPECT_FALSE(client.open());
    EXPECT_FALSE(client.isOpen());
    // Added after the client was made, which works because the client asks the backend for its
    // devices at each call and keeps no list.
    backend->addBoard("trenvik vesk"); // the name's case matters
    EXPECT_FALSE(client.isDeviceAvailable());
    EXPECT_FALSE(client.open());
}

TEST_F(TerminalLink, opensTheFirstBoardAndLeavesOtherBridgesClosed) {
    // This bridge gets index 0. The client has to open it to read its name, so finding it closed
    // later shows that the search released it again.
    const auto other = backend->addBoard("CP2104 USB to UART Bridge Controller");
    const auto board = backend->addBoard("Trenvik Vesk {0C8E5D4A-7B1F-4B39-9D0E-2F6A1C3B5E77}");
    TerminalClient client(nullptr, backend);
    QSignalSpy closed(&client, &TerminalClient::closed);
    ASSERT_TRUE(client.open());
    EXPECT_EQ(client.deviceIndex(), 1);
    EXPECT_FALSE(other->isOpen());
    EXPECT_TRUE(board->isOpen());
    EXPECT_EQ(board->line().baud, TerminalClient::baudRate);
    EXPECT_EQ(board->line().lineControl, TerminalClient::lineControl);
    EXPECT_TRUE(client.isDeviceAvailable()) << "the open board counts";
    EXPECT_TRUE(client.open()) << "already open";

    client.close();
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(board->isOpen());
    EXPECT_EQ(client.deviceIndex(), -1);
    // Closing twice must not emit a second signal, so the count below stays at one.
    client.close();
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(TerminalLink, failedSetupLeavesTheBoardClosed) {
    for (const USBXpressPtyOperation refused :
         {USBXpressPtyOperation::SetBaudRate, USBXpressPtyOperation::SetLineControl}) {
        const auto board = backend->addBoard("Trenvik Vesk");
        // Each board refuses one step of the setup, so finding a board by name is not enough for
        // open() to succeed.
        board->refuse(refused);
    }
    TerminalClient client(nullptr, backend);
    EXPECT_FALSE(client.open());
    EXPECT_FALSE(client.isOpen());
}

TEST_F(TerminalLink, carriesChunksBothWaysAndPulsesTheReset) {
    const auto board = backend->addBoard("Trenvik Vesk");
    // Guards `latches`, which the observer fills and the test reads, in case the observer runs on
    // another thread.
    std::mutex mutex;
    std::vector<std::uint8_t> latches;
    board->setLatchObserver([&](std::uint8_t latch) {
        std::lock_guard lock(mutex);
        latches.push_back(latch);
    });
    TerminalClient client(nullptr, backend);
    QSignalSpy received(&client, &TerminalClient::messageReceived);
    ASSERT_TRUE(client.open());
    board->send({'A', 'B', '1', '.', '0', '=', '3', 'F', '\r', '\n'});
    // The wait runs the event loop, without which the client's read timer would never fire.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 10000));
    // The chunk is passed on with its line ending; removing that is left to receivedLine().
    EXPECT_EQ(received[0][0].toByteArray(), QByteArray("AB1.0=3F\r\n"));

    EXPECT_TRUE(client.write("DV\r"));
    EXPECT_EQ(board->receive(3, 5s), (std::vector<std::uint8_t>{'D', 'V', '\r'}));

    EXPECT_TRUE(client.reset());
    EXPECT_TRUE(client.isOpen());
    std::lock_guard lock(mutex);
    // An assertion rather than an expectation, because the next lines index both entries. The
    // order shows the pulse: low first, then high.
    ASSERT_EQ(latches.size(), 2u);
    EXPECT_EQ(latches[0] & TerminalClient::resetPin, 0);
    EXPECT_EQ(latches[1] & TerminalClient::resetPin, TerminalClient::resetPin);
}

} // namespace
