#include "USBXpressTestPort.h"
#include "orvocom/com/USBXpressRing.h"

#include <numeric>

namespace {

using namespace usbxpress_testing;
using orvocom::com::TimeoutException;
using orvocom::com::USBXpressRing;

std::vector<std::uint8_t> countingBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t index = 0; index < count; ++index)
        bytes[index] = static_cast<std::uint8_t>(index % 251);
    return bytes;
}

TEST(USBXpressRing, KeepsTheNewestBytesWhenFull) {
    USBXpressRing ring;
    const std::vector<std::uint8_t> bytes = countingBytes(65600);
    ring.append(bytes.data(), bytes.size());
    ASSERT_EQ(ring.size(), USBXpressRing::capacity);
    std::vector<std::uint8_t> kept(70000);
    kept.resize(ring.take(kept.data(), kept.size()));
    EXPECT_EQ(kept, std::vector<std::uint8_t>(bytes.end() - USBXpressRing::capacity, bytes.end()));
    EXPECT_EQ(ring.size(), 0u);
}

class USBXpressOpenPort : public USBXpressTest {
protected:
    void SetUp() override {
        port->open();
        ASSERT_TRUE(port->isConnected());
    }

    // Sends from the board and waits until the port's ring holds `count` bytes.
    void receive(const std::vector<std::uint8_t>& bytes, std::size_t count) {
        board->send(bytes);
        ASSERT_TRUE(eventually([&] { return heard.bytes().size() >= static_cast<qsizetype>(count); }));
    }

    const std::shared_ptr<orvocom::com::USBXpressPtyBoard> board = backend->addBoard("Trenvik Vesk");
    const std::shared_ptr<orvocom::com::USBXpress> port = makePort();
    HeardBytes heard{port->thread()};
};

TEST_F(USBXpressOpenPort, CarriesBytesBothWays) {
    const std::vector<std::uint8_t> request = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A};
    EXPECT_EQ(port->write(request.data(), static_cast<std::uint32_t>(request.size())), request.size());
    EXPECT_EQ(board->receive(request.size(), 10s), request);

    receive({0x01, 0x83, 0x02}, 3);
    EXPECT_EQ(port->select(true, false, 1.0), 3u);
    std::uint8_t reply[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    ASSERT_EQ(port->read(reply, 1), 1u);
    EXPECT_EQ(reply[0], 0x01);
    ASSERT_EQ(port->read(reply, 8), 2u);
    EXPECT_EQ(reply[0], 0x83);
    EXPECT_EQ(reply[1], 0x02);
    EXPECT_EQ(reply[2], 0xEE);
    EXPECT_EQ(port->read(reply, 8), 0u);
    EXPECT_EQ(heard.bytes(), QByteArray("\x01\x83\x02", 3));
}

TEST_F(USBXpressOpenPort, KeepsTheNewest65534BytesNobodyRead) {
    const std::vector<std::uint8_t> bytes = countingBytes(65600);
    receive(bytes, bytes.size());
    EXPECT_EQ(heard.bytes(), QByteArray(reinterpret_cast<const char*>(bytes.data()), 65600));
    EXPECT_EQ(port->select(true, false, 1.0), USBXpressRing::capacity);
    std::vector<std::uint8_t> kept(70000);
    kept.resize(port->read(kept.data(), static_cast<std::uint32_t>(kept.size())));
    EXPECT_EQ(kept, std::vector<std::uint8_t>(bytes.end() - USBXpressRing::capacity, bytes.end()));
}

TEST_F(USBXpressOpenPort, FlushingTheReceiverDropsWhatWasCollected) {
    receive({0xF8, 0x02, 0x03}, 3);
    std::uint8_t left[8];
    port->flush(false, true);
    EXPECT_EQ(port->read(left, 1), 1u);
    port->flush(true, false);
    EXPECT_EQ(port->read(left, 8), 0u);
}

TEST_F(USBXpressOpenPort, ReopeningDropsWhatWasCollected) {
    receive({0xF8, 0x02, 0x03}, 3);
    port->close();
    EXPECT_FALSE(board->isOpen());
    port->open();
    ASSERT_TRUE(port->isConnected());
    std::uint8_t left[8];
    EXPECT_EQ(port->read(left, 8), 0u);
}

TEST_F(USBXpressOpenPort, SelectWithoutTimeReportsWhatIsBuffered) {
    EXPECT_THROW(port->select(true, false, 0.0), TimeoutException);
    EXPECT_THROW(port->select(true, false, -1.0), TimeoutException);
    receive({0x00}, 1);
    EXPECT_EQ(port->select(true, false, 0.0), 1u);
    EXPECT_EQ(port->select(true, false, -1.0), 1u);
}

int usbXpressBlockedCalls = 0;

TEST_F(USBXpressTest, SelectPollsAndCallsTheBlockedCallbackOnEveryStep) {
    backend->addBoard("Trenvik Vesk");
    usbXpressBlockedCalls = 0;
    auto port = orvocom::com::USBXpress::create(
        "Trenvik Vesk", NAME_MATCH_PREFIX, BAUD_CUSTOM, 115200, DATA_BITS_8, FLOW_CONTROL_NONE, PARITY_NONE,
        STOP_BITS_ONE, false, [] { ++usbXpressBlockedCalls; }, backend);
    port->open();
    EXPECT_THROW(port->select(true, false, 0.3), TimeoutException);
    EXPECT_EQ(usbXpressBlockedCalls, 3);
}

TEST_F(USBXpressOpenPort, AReceiverInTheWorkerMayAnswerAtOnce) {
    // Connected directly, the receiver runs in the worker, which must not
    // wait for itself.
    orvocom::com::USBXpressThread* thread = &port->thread();
    QObject::connect(
        thread, &orvocom::com::USBXpressThread::messageReceived, thread,
        [thread](const QByteArray& bytes) { thread->write(bytes); }, Qt::DirectConnection);
    // A request after the connection: the worker takes it over a mutex, which
    // orders the connection before the receiver's first call for
    // ThreadSanitizer too; Qt's connection list it does not see into.
    std::uint32_t readTimeout = 0, writeTimeout = 0;
    thread->getTimeouts(&readTimeout, &writeTimeout);
    board->send({0x11, 0x22});
    EXPECT_EQ(board->receive(2, 10s), (std::vector<std::uint8_t>{0x11, 0x22}));
}

TEST_F(USBXpressTest, DestroyingAnOpenPortClosesItsDevice) {
    auto board = backend->addBoard("Trenvik Vesk");
    auto port = makePort();
    port->open();
    ASSERT_TRUE(board->isOpen());
    port.reset();
    EXPECT_FALSE(board->isOpen());
}

TEST_F(USBXpressTest, TheSharedPortExistsBetweenInitAndDone) {
    using orvocom::com::USBXpressProxy;
    EXPECT_EQ(USBXpressProxy::singleton(), nullptr);
    USBXpressProxy::init(backend);
    const auto shared = USBXpressProxy::singleton();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(USBXpressProxy::singleton(), shared);
    EXPECT_STREQ(shared->getName(), "");
    EXPECT_EQ(shared->getNameMatchingMode(), NAME_MATCH_EXACT);
    EXPECT_EQ(shared->getBaudRate(), BAUD_19200);
    EXPECT_EQ(shared->getCustomBaudRate(), 19200u);
    EXPECT_EQ(shared->getDataBits(), DATA_BITS_8);
    EXPECT_EQ(shared->getFlowControl(), FLOW_CONTROL_NONE);
    EXPECT_EQ(shared->getParityMode(), PARITY_NONE);
    EXPECT_EQ(shared->getStopBits(), STOP_BITS_ONE);
    EXPECT_TRUE(shared->getLowLatency());
    EXPECT_FALSE(shared->isConnected());
    USBXpressProxy::done();
    EXPECT_EQ(USBXpressProxy::singleton(), nullptr);
}

TEST_F(USBXpressTest, SettingsTakeEffectAtTheNextOpen) {
    auto board = backend->addBoard("Trenvik Vesk");
    auto port = makePort("Other");
    port->open();
    ASSERT_FALSE(port->isConnected());
    EXPECT_THROW(port->flush(true, true), orvocom::com::ComException);
    port->setName("Trenvik Vesk");
    port->setBaudRate(BAUD_38400);
    port->setParityMode(PARITY_ODD);
    port->open();
    ASSERT_TRUE(port->isConnected());
    EXPECT_STREQ(port->getName(), "Trenvik Vesk");
    EXPECT_EQ(board->line().baud, 38400u);
    EXPECT_EQ(board->line().lineControl, 0x0810);
}

} // namespace
