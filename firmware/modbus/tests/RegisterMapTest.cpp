/*
 * Calls the register callbacks behind the slave directly, with no frames or port involved. The
 * fixture refills the 32 shared words before each test, so a test can tell from a value which word
 * it came from and whether a write landed elsewhere. Both register blocks run against one table of
 * ranges, so their limits must agree.
 */
#include "vn/modbus/registermap.h"

#include "vn/modbus/mb.h"

#include <gtest/gtest.h>

namespace {

class RegisterMap : public ::testing::Test {
protected:
    void SetUp() override {
        // Both bytes of a word equal its index: word 14 holds 0x0E0E, so a single byte in a reply
        // names its word.
        for (std::uint16_t i = 0; i < 32; ++i) {
            modbusBuffer[i] = static_cast<std::uint16_t>(0x0100 * i + i);
        }
    }
};

TEST_F(RegisterMap, InitClearsEveryWord) {
    modbus_init();
    for (const std::uint16_t word : modbusBuffer) {
        EXPECT_EQ(word, 0);
    }
}

TEST_F(RegisterMap, ReadRegistersCopiesHighByteFirstAndReturnsTheEnd) {
    std::uint8_t buffer[6] = {};
    const std::uint16_t words[] = {0x1122, 0x3344, 0x5566, 0x7788};
    // Start index 1 skips 0x1122, and three words fill six bytes, hence the end at buffer + 6.
    EXPECT_EQ(modbus_readRegisters(buffer, 1, 3, words), buffer + 6);
    const std::uint8_t expected[] = {0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    EXPECT_TRUE(std::equal(buffer, buffer + 6, expected));
}

struct RangeCase {
    std::uint16_t regNo;
    std::uint16_t count;
    eMBErrorCode result;
};

// Register numbers are protocol addresses + 1, so 1 to 16 exist in both blocks.
// This build is neither a service nor a debug build: the registers those
// offer from address 16 on (an object at 0x10, the stack at 0xFFF1, the
// command at 0xFFFC, the program identifier at 0xFFFE) do not exist.
const RangeCase registerRanges[] = {
    {1, 16, MB_ENOERR},     {16, 1, MB_ENOERR},     {1, 1, MB_ENOERR},  {0, 1, MB_ENOREG},
    {16, 2, MB_ENOREG},     {17, 1, MB_ENOREG},     {1, 17, MB_ENOREG}, {0xFFFF, 2, MB_ENOREG},
    {0xFFF2, 3, MB_ENOREG}, {0xFFFD, 1, MB_ENOREG},
};

TEST_F(RegisterMap, InputRegistersAreWordsZeroToFifteen) {
    for (const RangeCase& range : registerRanges) {
        // Sized for the table's largest count, 17 registers.
        std::uint8_t buffer[2 * 17] = {};
        EXPECT_EQ(eMBRegInputCB(buffer, range.regNo, range.count), range.result)
            << range.regNo << "+" << range.count;
    }
    std::uint8_t buffer[4] = {};
    // Register 15 is word 14, as numbers start at 1.
    ASSERT_EQ(eMBRegInputCB(buffer, 15, 2), MB_ENOERR);
    const std::uint8_t expected[] = {0x0E, 0x0E, 0x0F, 0x0F};
    EXPECT_TRUE(std::equal(buffer, buffer + 4, expected));
}

TEST_F(RegisterMap, HoldingRegistersAreWordsSixteenToThirtyOne) {
    for (const RangeCase& range : registerRanges) {
        for (const eMBRegisterMode mode : {MB_REG_READ, MB_REG_WRITE}) {
            // The accepted writes store these zeros, so the fixture's pattern in words 16 to 31 is
            // gone after the loop.
            std::uint8_t buffer[2 * 17] = {};
            EXPECT_EQ(eMBRegHoldingCB(buffer, range.regNo, range.count, mode), range.result)
                << range.regNo << "+" << range.count << " mode " << mode;
        }
    }
    std::uint8_t values[] = {0x12, 0x34, 0xF8, 0x01};
    // Register 2 is word 16 + 2 - 1 = 17.
    ASSERT_EQ(eMBRegHoldingCB(values, 2, 2, MB_REG_WRITE), MB_ENOERR);
    EXPECT_EQ(modbusBuffer[17], 0x1234);
    EXPECT_EQ(modbusBuffer[18], 0xF801);
    // Register 3 without the block's offset of 16 would be word 2.
    EXPECT_EQ(modbusBuffer[2], 0x0202) << "input registers stay";
    std::uint8_t read[2] = {};
    ASSERT_EQ(eMBRegHoldingCB(read, 3, 1, MB_REG_READ), MB_ENOERR);
    EXPECT_EQ(read[0], 0xF8);
    EXPECT_EQ(read[1], 0x01);
}

TEST_F(RegisterMap, RefusesWhatDoesNotExist) {
    std::uint8_t buffer[2] = {};
    EXPECT_EQ(eMBRegCoilsCB(buffer, 1, 1, MB_REG_READ), MB_ENOREG);
    EXPECT_EQ(eMBRegCoilsCB(buffer, 1, 1, MB_REG_WRITE), MB_ENOREG);
    EXPECT_EQ(eMBRegDiscreteCB(buffer, 1, 1), MB_ENOREG);
    EXPECT_EQ(modbusBuffer[16], 0x1010) << "nothing written";
}

} // namespace
