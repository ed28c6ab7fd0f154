/*
 * Checks which received bytes are offered to the custom receivers and what happens to those they
 * take. The tests install static receiver functions, feed bytes through the simulated line, and
 * compare what the receivers recorded with the slave's replies. A Modbus exchange after custom
 * bytes shows that the RTU receiver was left undisturbed.
 */
#include "SlaveOnStream.h"

namespace modbus_testing {
namespace {

// A receiver after the plug-and-play protocol's pattern: 0xF8 starts a frame
// of three bytes, which it takes whole; a lone 0xF9 is swallowed.
struct FrameReceiver {
    static bool receive(std::uint8_t byte) {
        if (inFrame == 0 && byte != 0xF8) {
            // A swallowed 0xF9 is not recorded in taken, whereas one inside a frame would be.
            return byte == 0xF9;
        }
        taken.push_back(byte);
        // Counts 1, 2, 0 over a frame's three bytes, so the next byte is again judged as a
        // possible start.
        inFrame = (inFrame + 1) % 3;
        return true;
    }
    static inline Bytes taken;
    static inline int inFrame = 0;
};

// Records what it is offered and takes the bytes of one value.
struct RecordingReceiver {
    static bool receive(std::uint8_t byte) {
        offered.push_back(byte);
        return byte == wanted;
    }
    static inline Bytes offered;
    static inline std::uint8_t wanted = 0;
};

class CustomReceivers : public SlaveOnStream {
protected:
    void SetUp() override {
        SlaveOnStream::SetUp();
        // The receivers are plain functions with static state, which would otherwise carry over
        // from one test to the next.
        FrameReceiver::taken.clear();
        FrameReceiver::inFrame = 0;
        RecordingReceiver::offered.clear();
        RecordingReceiver::wanted = 0;
    }

    const Bytes readRequest = withCrc({1, 0x03, 0, 0, 0, 1});
    const Bytes readReply = withCrc({1, 0x03, 2, 0, 0});
};

TEST_F(CustomReceivers, TakeTheirFramesBetweenModbusFrames) {
    eMBSetCustomByteReceivedCb(0, FrameReceiver::receive);
    line.receive({0xF8, 0x01, 0x03});
    EXPECT_EQ(line.exchange(readRequest), readReply);
    line.receive({0xF9});
    EXPECT_EQ(line.exchange(readRequest), readReply);
    // Two frames with a lone 0xF9 between them; the receiver takes all seven bytes but records
    // only six.
    line.receive({0xF8, 0x02, 0x03, 0xF9, 0xF8, 0x01, 0x03});
    line.silence();
    EXPECT_EQ(line.exchange(readRequest), readReply);
    EXPECT_EQ(FrameReceiver::taken, (Bytes{0xF8, 0x01, 0x03, 0xF8, 0x02, 0x03, 0xF8, 0x01, 0x03}));
}

TEST_F(CustomReceivers, NeverSeeBytesInsideAModbusFrame) {
    eMBSetCustomByteReceivedCb(0, FrameReceiver::receive);
    const Bytes writeF8 = withCrc({1, 0x06, 0, 0, 0xF8, 0x12});
    EXPECT_EQ(line.exchange(writeF8), writeF8);
    EXPECT_EQ(holding(0), 0xF812);
    // Writes two registers from address 1 with data made up of the receiver's own start values,
    // which must reach the registers untouched.
    const Bytes writeMany = withCrc({1, 0x10, 0, 1, 0, 2, 4, 0xF9, 0xF8, 0xF8, 0xF9});
    EXPECT_EQ(line.exchange(writeMany), withCrc({1, 0x10, 0, 1, 0, 2}));
    EXPECT_EQ(holding(1), 0xF9F8);
    EXPECT_EQ(holding(2), 0xF8F9);
    EXPECT_EQ(FrameReceiver::taken, Bytes{});
}

TEST_F(CustomReceivers, AreOfferedOnlyTheFirstByteOfAModbusFrame) {
    eMBSetCustomByteReceivedCb(1, RecordingReceiver::receive);
    EXPECT_EQ(line.exchange(readRequest), readReply);
    // The receiver declines 0x01, which then starts a Modbus frame; from there on the bytes bypass
    // the receivers.
    EXPECT_EQ(RecordingReceiver::offered, Bytes{0x01});
}

TEST_F(CustomReceivers, ConsumedBytesLeaveTheSilenceTimerAlone) {
    eMBSetCustomByteReceivedCb(0, FrameReceiver::receive);
    ASSERT_FALSE(line.timerRunning());
    // All four bytes are consumed, so xMBRTUReceiveFSM returns before it reaches startTimer.
    line.receive({0xF8, 0x01, 0x03, 0xF9});
    EXPECT_FALSE(line.timerRunning());
    line.receive({0x01});
    EXPECT_TRUE(line.timerRunning()) << "a Modbus byte starts it";
}

TEST_F(CustomReceivers, ReceiverOneSeesWhatReceiverZeroDeclines) {
    eMBSetCustomByteReceivedCb(0, FrameReceiver::receive);
    eMBSetCustomByteReceivedCb(1, RecordingReceiver::receive);
    RecordingReceiver::wanted = 0xF7;
    line.receive({0xF8, 0x01, 0x03, 0xF7, 0xF9, 0xF7});
    EXPECT_EQ(FrameReceiver::taken, (Bytes{0xF8, 0x01, 0x03}));
    // Receiver one misses the 0xF8 frame and the 0xF9, as receiver zero took them; only the two
    // 0xF7 bytes get through.
    EXPECT_EQ(RecordingReceiver::offered, (Bytes{0xF7, 0xF7}));
    EXPECT_EQ(line.exchange(readRequest), readReply);
}

TEST_F(CustomReceivers, OnlyIndexesZeroAndOneExist) {
    eMBSetCustomByteReceivedCb(2, RecordingReceiver::receive);
    eMBSetCustomByteReceivedCb(255, RecordingReceiver::receive);
    // With no receiver installed, the byte starts a Modbus frame; the silence ends it, and at one
    // byte it is too short to be answered.
    line.receive({0xF8});
    line.silence();
    EXPECT_EQ(RecordingReceiver::offered, Bytes{});
    eMBSetCustomByteReceivedCb(0, FrameReceiver::receive);
    // A null receiver empties the slot.
    eMBSetCustomByteReceivedCb(0, nullptr);
    EXPECT_EQ(line.exchange(readRequest), readReply);
    EXPECT_EQ(FrameReceiver::taken, Bytes{}) << "removed again";
}

} // namespace
} // namespace modbus_testing
