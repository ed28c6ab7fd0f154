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
using firmware_testing::qemuInstalled;
using firmware_testing::runUnderQemu;

TEST(QemuSmoke, StartsUpCountsPeriodsOnTheSystemTickWaitsOnItAndReturnsFromHandlers) {
    ASSERT_TRUE(qemuInstalled());
    const std::filesystem::path dir = testing_support::currentTestOutputDir("firmware");
    std::filesystem::create_directories(dir);
    const std::filesystem::path image = dir / "smoke.elf";
    const std::filesystem::path qemu = firmwareDir() / "tests" / "qemu";
    const auto built = buildQemuImage({qemu / "smoke.c", qemu / "report.c"}, image);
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
    // A busy wait of 50 ms, measured in ticks: 100 give or take one.
    ASSERT_TRUE(std::getline(lines, line)) << output;
    unsigned slept = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "sleep us %u", &slept), 1) << line;
    EXPECT_GE(slept, 49500u) << line;
    EXPECT_LE(slept, 50500u) << line;
    // A supervisor call, PendSV and an NMI come back to the program.
    ASSERT_TRUE(std::getline(lines, line)) << output;
    EXPECT_EQ(line, "handlers returned");
    EXPECT_FALSE(std::getline(lines, line)) << line;
}

// The skeleton's main with a chart in the generated form: the start-up brings
// the system tick up before the chart starts, every step lasts its period,
// and after the chart has ended the board keeps running.
TEST(QemuSkeleton, StepsTheChartUntilItEndsAndKeepsRunning) {
    ASSERT_TRUE(qemuInstalled());
    const std::filesystem::path dir = testing_support::currentTestOutputDir("firmware");
    std::filesystem::create_directories(dir);
    const std::filesystem::path image = dir / "skeleton.elf";
    const std::filesystem::path qemu = firmwareDir() / "tests" / "qemu";
    const auto built =
        buildQemuImage({firmwareDir() / "board" / "main.c", qemu / "chart.c", qemu / "report.c"}, image);
    ASSERT_TRUE(built.finished && built.exitCode == 0) << built.errors;

    const std::filesystem::path serial = dir / "usart1.txt";
    const auto run = runUnderQemu(image, serial);
    const std::string output = testing_support::readFile(serial);
    ASSERT_TRUE(run.finished && run.exitCode == 0) << "QEMU did not end by itself; USART1 sent:\n" << output;

    std::istringstream lines(output);
    std::string start, steps, ended;
    std::getline(lines, start);
    std::getline(lines, steps);
    std::getline(lines, ended);
    EXPECT_EQ(start, "start");
    unsigned count = 0, microseconds = 0;
    ASSERT_EQ(std::sscanf(steps.c_str(), "steps %u us %u", &count, &microseconds), 2) << output;
    EXPECT_EQ(count, 5u);
    // Five periods of 10 ms (20 ticks each), each between 19 and 20 ticks
    // after its start, and at most a tick between one and the next.
    EXPECT_GE(microseconds, 5u * 9500u) << steps;
    EXPECT_LE(microseconds, 5u * 10500u) << steps;
    EXPECT_EQ(ended, "ended");
}

} // namespace
