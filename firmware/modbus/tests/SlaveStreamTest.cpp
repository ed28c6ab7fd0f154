/*
 * Drives the slave with whole RTU frames and compares the bytes it sends back and the registers it
 * leaves behind. The SlaveFrames tests start from a slave that is enabled and past its first
 * silence; exchange() then delivers a request, lets the silence end it, polls once and collects
 * the reply. The SlaveSetUp tests do without that fixture because they check eMBInit, eMBEnable
 * and eMBPoll themselves. The slave's state and modbusBuffer are global, so a second set-up inside
 * a test replaces the first.
 */
#include "SlaveOnStream.h"

namespace modbus_testing {
namespace {

using SlaveFrames = SlaveOnStream;

// The request carries its CRC as literal bytes, low byte first, so what goes in does not depend on
// withCrc.
TEST_F(SlaveFrames, AnswersAKnownFrame) {
    holding(0) = 0xABCD;
    EXPECT_EQ(line.exchange({0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}),
              withCrc({0x01, 0x03, 0x02, 0xAB, 0xCD}));
}

struct RequestCase {
    const char* what;
    Bytes request; // address 1 and PDU, without CRC
    Bytes reply;   // the same
};

// Expected values follow from the fill in the test below, 0x0101 times the word index: input
// register 15 is word 15, 0x0F0F, and holding register 0 is word 16, 0x1010. The read/write case
// expects 0xBEEF in its reply, which holds only if the write is carried out before the read. An
// empty reply stands for a normal answer of which just the length is checked.
const RequestCase requestCases[] = {
    {"read 16 holding registers at 0", {1, 0x03, 0, 0, 0, 16}, {}},
    {"read 1 input register at 15", {1, 0x04, 0, 15, 0, 1}, {1, 0x04, 2, 0x0F, 0x0F}},
    {"write single register", {1, 0x06, 0, 3, 0xF8, 0xF9}, {1, 0x06, 0, 3, 0xF8, 0xF9}},
    {"write multiple registers", {1, 0x10, 0, 14, 0, 2, 4, 1, 2, 3, 4}, {1, 0x10, 0, 14, 0, 2}},
    {"read/write multiple registers",
     {1, 0x17, 0, 0, 0, 2, 0, 1, 0, 1, 2, 0xBE, 0xEF},
     {1, 0x17, 4, 0x10, 0x10, 0xBE, 0xEF}},
    // Exceptions: 01 illegal function, 02 illegal data address, 03 illegal data value.
    {"read coils", {1, 0x01, 0, 0, 0, 1}, {1, 0x81, 0x01}},
    {"read discrete inputs", {1, 0x02, 0, 0, 0, 1}, {1, 0x82, 0x01}},
    {"write single coil", {1, 0x05, 0, 0, 0xFF, 0}, {1, 0x85, 0x01}},
    {"unknown function", {1, 0x2B, 0x0E, 1, 0}, {1, 0xAB, 0x01}},
    {"read 2 holding registers at 15", {1, 0x03, 0, 15, 0, 2}, {1, 0x83, 0x02}},
    {"read 2 input registers at 15", {1, 0x04, 0, 15, 0, 2}, {1, 0x84, 0x02}},
    {"read at the last address", {1, 0x03, 0xFF, 0xFF, 0, 1}, {1, 0x83, 0x02}},
    {"write single register at 16", {1, 0x06, 0, 16, 0, 1}, {1, 0x86, 0x02}},
    {"write multiple beyond 15", {1, 0x10, 0, 15, 0, 2, 4, 1, 2, 3, 4}, {1, 0x90, 0x02}},
    {"read/write, read beyond 15", {1, 0x17, 0, 15, 0, 2, 0, 0, 0, 1, 2, 0, 0}, {1, 0x97, 0x02}},
    {"read 0 registers", {1, 0x03, 0, 0, 0, 0}, {1, 0x83, 0x03}},
    {"read 126 registers", {1, 0x03, 0, 0, 0, 126}, {1, 0x83, 0x03}},
    {"read 126 input registers", {1, 0x04, 0, 0, 0, 126}, {1, 0x84, 0x03}},
    {"read request too short", {1, 0x03, 0, 0, 0}, {1, 0x83, 0x03}},
    {"read request too long", {1, 0x03, 0, 0, 0, 1, 0}, {1, 0x83, 0x03}},
    {"function code alone", {1, 0x10}, {1, 0x90, 0x03}},
    {"write single register too short", {1, 0x06, 0, 0, 1}, {1, 0x86, 0x03}},
    {"write 0 registers", {1, 0x10, 0, 0, 0, 0, 0}, {1, 0x90, 0x03}},
    {"write 124 registers", {1, 0x10, 0, 0, 0, 124, 248}, {1, 0x90, 0x03}},
    {"byte count disagrees with quantity", {1, 0x10, 0, 0, 0, 2, 2, 1, 2}, {1, 0x90, 0x03}},
    {"values fewer than the byte count", {1, 0x10, 0, 0, 0, 2, 4, 1, 2, 3}, {1, 0x90, 0x03}},
    {"read/write reading 126", {1, 0x17, 0, 0, 0, 126, 0, 0, 0, 1, 2, 0, 0}, {1, 0x97, 0x03}},
    {"read/write writing 122", {1, 0x17, 0, 0, 0, 1, 0, 0, 0, 122, 244}, {1, 0x97, 0x03}},
    {"read/write byte count disagrees", {1, 0x17, 0, 0, 0, 1, 0, 0, 0, 1, 4, 0, 0}, {1, 0x97, 0x03}},
    {"read/write request too short", {1, 0x17, 0, 0, 0, 1, 0, 0, 0}, {1, 0x97, 0x03}},
};

TEST_F(SlaveFrames, AnswersEachRequestOrItsException) {
    for (const RequestCase& request : requestCases) {
        // A fresh set-up per case keeps a request from seeing what its predecessor wrote. It must
        // come before the fill because it clears the registers.
        SetUp();
        for (std::uint16_t i = 0; i < 32; ++i) {
            modbusBuffer[i] = static_cast<std::uint16_t>(0x0101 * i);
        }
        const Bytes reply = line.exchange(withCrc(request.request));
        if (request.reply.empty()) {
            // Address, function code, byte count and two CRC bytes make 5; 16 registers add 32, so
            // 37 bytes.
            EXPECT_EQ(reply.size(), 5u + 2 * 16) << request.what;
        } else {
            EXPECT_EQ(reply, withCrc(request.reply)) << request.what;
        }
    }
}

TEST_F(SlaveFrames, WritesLandInTheHoldingRegistersOnly) {
    line.exchange(withCrc({1, 0x06, 0, 0, 0x12, 0x34}));
    line.exchange(withCrc({1, 0x10, 0, 14, 0, 2, 4, 0xF8, 0x01, 0xF9, 0x02}));
    line.exchange(withCrc({1, 0x17, 0, 0, 0, 1, 0, 5, 0, 1, 2, 0x55, 0xAA}));
    EXPECT_EQ(holding(0), 0x1234);
    EXPECT_EQ(holding(5), 0x55AA);
    EXPECT_EQ(holding(14), 0xF801);
    EXPECT_EQ(holding(15), 0xF902);
    // SetUp cleared the whole map, so a write that missed the holding block's offset would show up
    // here as a nonzero word.
    for (int i = 0; i < VN_MODBUS_INPUT_REGISTERS; ++i) {
        EXPECT_EQ(modbusBuffer[i], 0) << "input register " << i;
    }
}

// Address 0 is the broadcast address: writes take effect, but nobody answers, since replies from
// several slaves would collide on the line.
TEST_F(SlaveFrames, ExecutesBroadcastsWithoutReply) {
    EXPECT_EQ(line.exchange(withCrc({0, 0x06, 0, 2, 0x12, 0x34})), Bytes{});
    EXPECT_EQ(line.exchange(withCrc({0, 0x10, 0, 3, 0, 1, 2, 0x56, 0x78})), Bytes{});
    EXPECT_EQ(line.exchange(withCrc({0, 0x03, 0, 0, 0, 1})), Bytes{});
    EXPECT_EQ(line.exchange(withCrc({0, 0x01, 0, 0, 0, 1})), Bytes{}) << "not even an exception";
    EXPECT_EQ(holding(2), 0x1234);
    EXPECT_EQ(holding(3), 0x5678);
}

// Frames the slave must drop without a word; each is followed by a request
// that must be answered, so the receiver is ready again after the silence.
TEST_F(SlaveFrames, DropsBrokenAndForeignFrames) {
    Bytes corrupted = withCrc({1, 0x06, 0, 0, 0x12, 0x34});
    // Byte 3 is the low half of the register address; the CRC still belongs to the unchanged
    // frame.
    corrupted[3] ^= 0x01;
    Bytes badCrc = withCrc({1, 0x06, 0, 0, 0x12, 0x34});
    badCrc.back() ^= 0x80;
    const Bytes cutShort = Bytes(corrupted.begin(), corrupted.begin() + 5);
    Bytes overLong = withCrc({1, 0x10, 0, 0, 0, 1, 2, 0xAA, 0xBB});
    // A valid 11-byte frame padded with zeros far past the 256 bytes an RTU frame may have.
    overLong.resize(300, 0x00);
    Bytes justOverLong = {1, 0x10, 0, 0, 0, 1, 2, 0xAA, 0xBB};
    // The CRC is added after the padding, so it matches and only the length, one byte over the
    // limit, can get this frame dropped.
    justOverLong.resize(255, 0x00);
    justOverLong = withCrc(justOverLong); // 257 bytes with a valid CRC

    const struct {
        const char* what;
        Bytes frame;
    } dropped[] = {
        {"a data byte corrupted", corrupted},
        {"the CRC corrupted", badCrc},
        {"frame cut short", cutShort},
        {"address and function only", {1, 0x03}},
        {"a lone byte", {1}},
        {"over-long frame", overLong},
        {"257 bytes, CRC valid", justOverLong},
        {"another slave", withCrc({2, 0x06, 0, 0, 0x12, 0x34})},
        {"the highest slave address", withCrc({247, 0x06, 0, 0, 0x12, 0x34})},
    };
    // One slave goes through the whole list without a new set-up, so register 0 must stay 0
    // throughout for the follow-up reads to match.
    for (const auto& frame : dropped) {
        EXPECT_EQ(line.exchange(frame.frame), Bytes{}) << frame.what;
        EXPECT_EQ(holding(0), 0) << frame.what;
        EXPECT_EQ(line.exchange(withCrc({1, 0x03, 0, 0, 0, 1})), withCrc({1, 0x03, 2, 0, 0}))
            << "after " << frame.what;
    }
}

TEST_F(SlaveFrames, TakesAFrameOfTheFullSize) {
    // Read/write of 121 registers: 10 + 242 bytes of PDU, 255 bytes of frame.
    Bytes request = {1, 0x17, 0, 0, 0, 1, 0, 0, 0, 121, 242};
    // The 11 bytes so far, 242 value bytes and the CRC give the 255. Exception 02 instead of 03
    // shows that the length and count checks passed and the address range was refused.
    request.resize(request.size() + 242, 0x5A);
    // 121 registers do not fit the map, but the request must reach it intact.
    EXPECT_EQ(line.exchange(withCrc(request)), withCrc({1, 0x97, 0x02}));
}

TEST_F(SlaveFrames, ASilenceEndsAFrame) {
    const Bytes request = withCrc({1, 0x03, 0, 0, 0, 1});
    line.receive(Bytes(request.begin(), request.begin() + 3));
    line.silence();
    line.receive(Bytes(request.begin() + 3, request.end()));
    line.silence();
    line.poll();
    EXPECT_EQ(line.takeSent(), Bytes{}) << "two halves are two broken frames";
    EXPECT_EQ(line.exchange(request), withCrc({1, 0x03, 2, 0, 0}));
}

// The master has moved on: a complete request that the poll has not taken
// yet gives way to the one behind it.
TEST_F(SlaveFrames, ANewerRequestReplacesOneNotYetTaken) {
    line.receive(withCrc({1, 0x06, 0, 1, 0x12, 0x34}));
    line.silence();
    line.receive(withCrc({1, 0x06, 0, 1, 0x56, 0x78}));
    // This poll falls between the newer frame's last byte and its silence: the older request must
    // already be gone by then.
    line.poll();
    EXPECT_EQ(line.takeSent(), Bytes{}) << "the newer request is not complete yet";
    line.silence();
    line.poll();
    EXPECT_EQ(line.takeSent(), withCrc({1, 0x06, 0, 1, 0x56, 0x78}));
    EXPECT_EQ(holding(1), 0x5678);
    line.poll();
    EXPECT_EQ(line.takeSent(), Bytes{}) << "answered once";
}

TEST_F(SlaveFrames, IgnoresBytesBeforeTheFirstSilence) {
    // Setting up again without a silence puts the slave back in its start state. The first request
    // is lost, but the silence at its end readies the receiver, so the same request is answered
    // the second time.
    ASSERT_EQ(eMBInit(MB_RTU, 1, line.port(), 115200, MB_PAR_NONE), MB_ENOERR);
    ASSERT_EQ(eMBEnable(), MB_ENOERR);
    EXPECT_EQ(line.exchange(withCrc({1, 0x03, 0, 0, 0, 1})), Bytes{});
    EXPECT_EQ(line.exchange(withCrc({1, 0x03, 0, 0, 0, 1})), withCrc({1, 0x03, 2, 0, 0}));
}

TEST_F(SlaveFrames, ServesItsOwnAddress) {
    ASSERT_EQ(eMBInit(MB_RTU, 247, line.port(), 115200, MB_PAR_NONE), MB_ENOERR);
    ASSERT_EQ(eMBEnable(), MB_ENOERR);
    line.silence();
    EXPECT_EQ(line.exchange(withCrc({1, 0x03, 0, 0, 0, 1})), Bytes{});
    EXPECT_EQ(line.exchange(withCrc({247, 0x03, 0, 0, 0, 1})), withCrc({247, 0x03, 2, 0, 0}));
}

// The times follow from 11 bits per character: 3.5 characters are 38.5 bits, so 9600 baud gives
// 38.5 / 9600 s = 4010 us, rounded down. From 19200 baud on the time is fixed at 1750 us, which is
// why 19199 and 19200 stand side by side.
TEST(SlaveSetUp, SilenceIsThreeAndAHalfCharacters) {
    const struct {
        std::uint32_t baudRate;
        std::uint16_t silence_us;
    } rates[] = {{600, 64166},  {1200, 32083},  {9600, 4010},  {19199, 2005},
                 {19200, 1750}, {115200, 1750}, {512000, 1750}};
    for (const auto& rate : rates) {
        StreamPort line;
        ASSERT_EQ(eMBInit(MB_RTU, 1, line.port(), rate.baudRate, MB_PAR_EVEN), MB_ENOERR);
        EXPECT_EQ(line.silence_us(), rate.silence_us) << rate.baudRate;
        EXPECT_EQ(line.baudRate(), rate.baudRate);
        EXPECT_EQ(line.parity(), MB_PAR_EVEN);
    }
}

TEST(SlaveSetUp, RefusesWhatItCannotServe) {
    StreamPort line;
    const vn_mb_port_t noOperations{nullptr, nullptr};
    EXPECT_EQ(eMBInit(MB_RTU, 0, line.port(), 115200, MB_PAR_NONE), MB_EINVAL);
    EXPECT_EQ(eMBInit(MB_RTU, 248, line.port(), 115200, MB_PAR_NONE), MB_EINVAL);
    EXPECT_EQ(eMBInit(MB_RTU, 1, nullptr, 115200, MB_PAR_NONE), MB_EINVAL);
    EXPECT_EQ(eMBInit(MB_RTU, 1, &noOperations, 115200, MB_PAR_NONE), MB_EINVAL);
    EXPECT_EQ(eMBInit(MB_RTU, 1, line.port(), 0, MB_PAR_NONE), MB_EINVAL);
    // 38.5 bits at 587 baud take 65587 us, more than the 65535 a uint16_t holds.
    EXPECT_EQ(eMBInit(MB_RTU, 1, line.port(), 587, MB_PAR_NONE), MB_EINVAL) << "silence beyond 16 bits";
    EXPECT_EQ(eMBEnable(), MB_EILLSTATE) << "after a failed set-up";
    EXPECT_EQ(eMBPoll(), MB_EILLSTATE);
    ASSERT_EQ(eMBInit(MB_RTU, 1, line.port(), 115200, MB_PAR_NONE), MB_ENOERR);
    EXPECT_EQ(eMBPoll(), MB_EILLSTATE) << "before enabling";
    EXPECT_EQ(eMBEnable(), MB_ENOERR);
    // Enabling works once per set-up; the refused second call leaves the slave running, as the
    // poll after it shows.
    EXPECT_EQ(eMBEnable(), MB_EILLSTATE);
    EXPECT_EQ(eMBPoll(), MB_ENOERR);
}

} // namespace
} // namespace modbus_testing
