/*
 * Checks the firmware's CRC routine against fixed vectors, against the rule that a frame followed
 * by its own CRC gives zero, and against the bytes libmodbus sends through a pseudo-terminal.
 * withCrc uses the routine under test, so the fixed vectors and libmodbus are the independent
 * references.
 */
#include "vn/modbus/crc16.h"

#include "Frames.h"
#include "testing/PseudoTerminal.h"

#include <gtest/gtest.h>
#include <modbus.h>
#include <random>

namespace modbus_testing {
namespace {

struct CrcVector {
    Bytes bytes;
    std::uint16_t crc;
};

TEST(Crc16Modbus, MatchesPublishedVectors) {
    // The empty input pins the starting value, which must come back unchanged.
    const CrcVector vectors[] = {
        {{}, 0xFFFF},
        {{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 0x4B37}, // the CRC-16/MODBUS check value
        {{0x01, 0x03, 0x00, 0x00, 0x00, 0x01}, 0x0A84},          // sent as 84 0A
        {{0x01, 0x06, 0xFF, 0xFC, 0x01, 0xCC}, 0x2B78},          // the run command, sent as 78 2B
    };
    for (const CrcVector& vector : vectors) {
        EXPECT_EQ(vn_crc_crc16Modbus(vector.bytes.data(), static_cast<std::uint16_t>(vector.bytes.size())),
                  vector.crc);
    }
}

// eMBRTUReceive relies on this: it runs the CRC over the whole frame, CRC included, and compares
// the result with 0.
TEST(Crc16Modbus, AFrameWithItsCrcChecksToZero) {
    const Bytes frame = withCrc({0x01, 0x10, 0x00, 0x00, 0x00, 0x01, 0x02, 0xF8, 0x12});
    EXPECT_EQ(vn_crc_crc16Modbus(frame.data(), static_cast<std::uint16_t>(frame.size())), 0);
}

// libmodbus appends its own CRC to a raw request; ours must give the same
// two bytes for any frame.
TEST(Crc16Modbus, AgreesWithLibmodbus) {
    testing_support::PseudoTerminal pty;
    modbus_t* master = modbus_new_rtu(pty.devicePath().c_str(), 115200, 'N', 8, 1);
    ASSERT_NE(master, nullptr);
    ASSERT_EQ(modbus_connect(master), 0);
    // A fixed seed gives the same frames on every run, so that a failure can be repeated.
    std::mt19937 random(7);
    for (int length = 2; length <= 40; length += 3) {
        Bytes frame(static_cast<std::size_t>(length));
        for (auto& byte : frame) {
            byte = static_cast<std::uint8_t>(random());
        }
        // The returned length counts the two CRC bytes that libmodbus appends.
        ASSERT_EQ(modbus_send_raw_request(master, frame.data(), length), length + 2);
        const Bytes sent = pty.readOnController(frame.size() + 2, std::chrono::seconds(2));
        EXPECT_EQ(sent, withCrc(frame)) << "frame length " << length;
    }
    modbus_close(master);
    modbus_free(master);
}

} // namespace
} // namespace modbus_testing
