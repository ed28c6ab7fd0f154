/*
 * Checks the TCP and UDP ports against peers on the loopback interface. Two helpers send and
 * collect text through the common Com interface, so they serve either kind of port. The TCP tests
 * cover an exchange with an echoing peer, a peer that hangs up, failed connections and calls on a
 * closed port. The UDP test uses two peers to show that datagrams from anyone but the chosen one
 * are dropped.
 */
#include "orvocom/com/Socket.h"

#include "LoopbackPeers.h"
#include "orvocom/com/ComException.h"

#include <gtest/gtest.h>

namespace {

using orvocom::com::Com;
using orvocom::com::ComException;
using orvocom::com::TcpSocket;
using orvocom::com::TimeoutException;
using orvocom::com::UdpSocket;
using testing_support::LoopbackSocket;
using testing_support::TcpEchoPeer;

std::uint32_t socketSendText(Com& port, const std::string& text) {
    return port.write(reinterpret_cast<const std::uint8_t*>(text.data()),
                      static_cast<std::uint32_t>(text.size()));
}

// Everything that arrives until `length` bytes are there (each wait at most 5 s).
std::string socketReceiveText(Com& port, std::size_t length) {
    std::string text;
    while (text.size() < length) {
        port.select(true, false, 5.0);
        std::uint8_t bytes[64];
        const std::uint32_t count = port.read(bytes, sizeof bytes);
        // Select also reports a closed connection as ready, and the read then gives nothing.
        // Without this exit the loop would spin, as the text could never reach its length.
        if (count == 0)
            break;
        text.append(reinterpret_cast<const char*>(bytes), count);
    }
    return text;
}

TEST(SocketName, IsHostPortAndKind) {
    EXPECT_STREQ(TcpSocket::create("127.0.0.1", 502)->getName(), "127.0.0.1:502 [TCP]");
    EXPECT_STREQ(UdpSocket::create("10.0.0.2", 65535)->getName(), "10.0.0.2:65535 [UDP]");
}

TEST(TcpSocketPort, ExchangesBytesWithItsPeerAndTimesOutWhenItIsSilent) {
    TcpEchoPeer peer(TcpEchoPeer::Mode::echo);
    auto port = TcpSocket::create("127.0.0.1", peer.port());
    EXPECT_FALSE(port->isConnected());
    port->open();
    EXPECT_TRUE(port->isConnected());

    // Nothing has been sent yet, so the echoing peer has nothing to return.
    EXPECT_THROW(port->select(true, false, 0.05), TimeoutException);
    EXPECT_EQ(socketSendText(*port, "01 03 00 00"), 11u);
    EXPECT_EQ(socketReceiveText(*port, 11), "01 03 00 00");

    EXPECT_EQ(socketSendText(*port, "kept"), 4u);
    EXPECT_EQ(port->select(true, false, 5.0), 1u);
    // Flush answers false for a socket, and the next check shows that the waiting bytes are still
    // there.
    EXPECT_FALSE(port->flush(true, true));
    EXPECT_EQ(socketReceiveText(*port, 4), "kept") << "flush leaves received data in place";
    // All echoed bytes have been read, so of the two directions asked for just one is ready.
    EXPECT_EQ(port->select(true, true, 0.0), 1u) << "writable only";

    // Releases the sole owner without calling close first, so the release itself has to end the
    // connection.
    port.reset();
    EXPECT_TRUE(peer.clientEndedTheConnection()) << "the last owner's release closes the connection";
}

TEST(TcpSocketPort, ReadsNothingOnceThePeerHasClosed) {
    TcpEchoPeer peer(TcpEchoPeer::Mode::hangUp);
    const auto port = TcpSocket::create("localhost", peer.port());
    port->open();
    EXPECT_EQ(port->select(true, false, 5.0), 1u);
    // Preset to 0xFF so that the zero expected below must have been written by the read, although
    // it returns no bytes.
    std::uint8_t byte = 0xFF;
    EXPECT_EQ(port->read(&byte, 1), 0u);
    EXPECT_EQ(byte, 0);
}

TEST(TcpSocketPort, FailuresToConnectLeaveItClosed) {
    std::uint16_t unusedPort = 0;
    {
        // Borrows a free port number from the system. The socket ends with this block, so nothing
        // should be listening there when the test connects.
        const LoopbackSocket closed(SOCK_STREAM);
        unusedPort = closed.port();
    }
    struct Case {
        const char* host;
        std::uint16_t port;
        const char* message;
    };
    // Names under .invalid are reserved and never resolve, so the second case fails at the look-up
    // and the first at the connection.
    for (const Case& failing :
         {Case{"127.0.0.1", unusedPort, "Unspecified error."},
          Case{"no-such-host.invalid", 502, "The host \"no-such-host.invalid\" could not be found."}}) {
        const auto port = TcpSocket::create(failing.host, failing.port);
        try {
            port->open();
            ADD_FAILURE() << failing.host << " connected";
        } catch (const ComException& error) {
            EXPECT_STREQ(error.what(), failing.message);
        }
        EXPECT_FALSE(port->isConnected());
        // Closing after a failed open must be harmless.
        port->close();
    }
}

TEST(TcpSocketPort, OperationsOnAClosedPortFail) {
    const auto port = TcpSocket::create("127.0.0.1", 502);
    port->close();
    std::uint8_t byte = 0;
    EXPECT_THROW(port->read(&byte, 1), ComException);
    EXPECT_THROW(port->write(&byte, 1), ComException);
    EXPECT_THROW(port->select(true, false, 0.0), ComException);
}

TEST(UdpSocketPort, TalksToItsPeerOnlyAndPollsWithoutWaiting) {
    const LoopbackSocket peer(SOCK_DGRAM);
    const LoopbackSocket stranger(SOCK_DGRAM);
    const auto port = UdpSocket::create("127.0.0.1", peer.port());
    port->open();

    EXPECT_EQ(socketSendText(*port, "ping"), 4u);
    // The port's own number is picked by the system; the first datagram reveals it, and the peers
    // need it to answer.
    const auto [request, clientPort] = peer.receiveDatagram();
    EXPECT_EQ(request, "ping");

    // Sent before the peer's answer, so without filtering by sender this text would be read first.
    stranger.sendDatagram("not for you", clientPort);
    peer.sendDatagram("pong", clientPort);
    EXPECT_EQ(port->select(true, false, 5.0), 1u);
    std::uint8_t bytes[32];
    ASSERT_EQ(port->read(bytes, sizeof bytes), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 4), "pong");

    // Loopback datagrams are queued before the send returns.
    peer.sendDatagram("again", clientPort);
    EXPECT_EQ(port->select(true, false, 0.0), 1u);
    EXPECT_EQ(port->read(bytes, sizeof bytes), 5u);
    // The queue is empty again, and a negative time-out must end at once instead of waiting
    // without limit.
    EXPECT_THROW(port->select(true, false, -1.0), TimeoutException);
}

} // namespace
