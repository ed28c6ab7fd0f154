// CRC-8 with the polynomial x^8 + x^2 + x + 1 (0x07), start 0, no
// reflection, no final XOR. The expected values are the catalogue's check
// value for "123456789" and remainders of long division of the message
// times x^8 by the polynomial, done on big integers in Python.

extern "C" {
#include "vn/crc8.h"
}

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(Crc8, MatchesRemaindersComputedByPolynomialDivision) {
    struct Case {
        std::vector<uint8_t> bytes;
        uint8_t crc;
    };
    const std::string check = "123456789";
    const std::string abc = "abc";
    for (const Case& c :
         {Case{{check.begin(), check.end()}, 0xF4}, Case{{abc.begin(), abc.end()}, 0x5F},
          Case{{0x12, 0x34}, 0xF1}, Case{{0xED, 0xCB}, 0xD5}, Case{{0xFF, 0xFF, 0xFF, 0xFF}, 0xDE},
          Case{{0x00, 0x00, 0x86, 0x9F}, 0x1C}, Case{{0x80}, 0x89}, Case{{0, 0, 0, 0}, 0x00}, Case{{}, 0x00}})
        EXPECT_EQ(vn_crc_crc8(c.bytes.data(), uint8_t(c.bytes.size())), c.crc)
            << ::testing::PrintToString(c.bytes);
}

} // namespace
