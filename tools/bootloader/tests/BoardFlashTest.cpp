// The board's flash as the uploaders know it: the size the board program's
// linker script gives, and which images lie inside it.

#include "trenvik/bootloader/BoardFlash.h"

#include "testing/BuildTree.h"
#include "testing/TestOutput.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using trenvik::bootloader::boardFlashSize;
using trenvik::bootloader::boardFlashStart;
using trenvik::bootloader::imageOutsideBoardFlash;

// The uploaders, the simulated board and the board program's link agree on
// where the flash lies and how large it is.
TEST(BoardFlash, IsTheFlashOfTheBoardProgramsLinkerScript) {
    const std::string script =
        testing_support::readFile(testing_support::sourceDir() / "firmware/board/stm32f103.ld");
    std::smatch rom;
    ASSERT_TRUE(std::regex_search(script, rom,
                                  std::regex(R"(rom\s*\(rx\)\s*:\s*ORIGIN\s*=\s*(0x[0-9A-Fa-f]+),\s*LENGTH\s*=\s*(\d+)K)")))
        << script;
    EXPECT_EQ(std::stoul(rom[1].str(), nullptr, 16), boardFlashStart);
    EXPECT_EQ(std::stoul(rom[2].str()) * 1024, boardFlashSize);
}

struct FlashRangeCase {
    const char* name;
    qint64 startAddress;
    qint64 size;
    const char* refusal; // empty when the image lies inside
};

class BoardFlashRange : public ::testing::TestWithParam<FlashRangeCase> {};

TEST_P(BoardFlashRange, RefusesEveryImageNotInsideWithItsAddresses) {
    EXPECT_EQ(imageOutsideBoardFlash(GetParam().startAddress, GetParam().size).toStdString(),
              GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Images, BoardFlashRange,
    ::testing::Values(
        FlashRangeCase{"WholeFlash", 0x08000000, 0x20000, ""},
        FlashRangeCase{"LastWord", 0x0801FFFC, 4, ""},
        FlashRangeCase{"OneBytePastTheEnd", 0x0801FFFC, 5,
                       "The image of 5 bytes at address 0x0801fffc does not lie inside the board's flash "
                       "(0x08000000 to 0x0801ffff)."},
        FlashRangeCase{"BelowTheFlash", 0x07FFFFFC, 8,
                       "The image of 8 bytes at address 0x07fffffc does not lie inside the board's flash "
                       "(0x08000000 to 0x0801ffff)."},
        FlashRangeCase{"TopOfTheAddressSpace", 0xFFFFFFFF, 1,
                       "The image of 1 bytes at address 0xffffffff does not lie inside the board's flash "
                       "(0x08000000 to 0x0801ffff)."},
        FlashRangeCase{"LargerThanTheFlash", 0x08000000, 0x40000000,
                       "The image of 1073741824 bytes at address 0x08000000 does not lie inside the board's "
                       "flash (0x08000000 to 0x0801ffff)."}),
    [](const ::testing::TestParamInfo<FlashRangeCase>& info) { return info.param.name; });

} // namespace
