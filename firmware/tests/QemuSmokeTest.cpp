// The runtime on an emulated Cortex-M3: QEMU runs an image built from the
// real sources, whose start-up, clock set-up and system tick report over
// USART1.

#include "BoardImage.h"
#include "testing/ExternalCommand.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using firmware_testing::buildQemuImage;
using firmware_testing::firmwareDir;
using firmware_testing::runUnderQemu;

TEST(QemuSmoke, StartsUpAndCountsAlarmPeriodsOnTheSystemTick) {
    for (const char* program : {"arm-none-eabi-gcc", "qemu-system-arm"})
        ASSERT_TRUE(testing_support::programInstalled(program)) << program;
    const std::filesystem::path dir = testing_support::currentTestOutputDir("firmware");
    std::filesystem::create_directories(dir);
    const std::filesystem::path image = dir / "smoke.elf";
    const auto built = buildQemuImage({firmwareDir() / "tests" / "qemu" / "smoke.c"}, image);
    ASSERT_TRUE(built.finished && built.exitCode == 0) << built.errors;

    const std::filesystem::path serial = dir / "usart1.txt";
    const auto run = runUnderQemu(image, serial);
    const std::string output = testing_support::readFile(serial);
    ASSERT_TRUE(run.finished && run.exitCode == 0) << "QEMU did not end by itself; USART1 sent:\n" << output;

    std::istringstream lines(output);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "start");
    // Each line follows 20 periods of 10 ms; deltaT counts the same ticks, so
    // the time it measures is 20 periods give or take a tick per period.
    for (unsigned periods : {20u, 40u, 60u}) {
        ASSERT_TRUE(std::getline(lines, line)) << output;
        unsigned reported = 0, microseconds = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "periods %u us %u", &reported, &microseconds), 2) << line;
        EXPECT_EQ(reported, periods);
        EXPECT_GE(microseconds, 20u * 9500u) << line;
        EXPECT_LE(microseconds, 20u * 10500u) << line;
    }
    EXPECT_FALSE(std::getline(lines, line)) << line;
}

} // namespace
