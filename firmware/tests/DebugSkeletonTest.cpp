// The skeleton of a debug build under QEMU, with a stand-in for the debugger
// (tests/qemu/debugchart.c): the program waits, frozen, for the debugger
// before its first step, and a terminate ends the chart also while it is
// frozen.

#include "BoardImage.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(DebugSkeleton, StartsFrozenAndEndsTheChartOnTerminate) {
    ASSERT_TRUE(firmware_testing::qemuInstalled());
    const std::filesystem::path dir = testing_support::currentTestOutputDir("firmware");
    std::filesystem::create_directories(dir);
    const std::filesystem::path image = dir / "debug.elf";
    const std::filesystem::path qemu = firmware_testing::firmwareDir() / "tests" / "qemu";
    const auto built = firmware_testing::buildQemuImage(
        {firmware_testing::firmwareDir() / "board" / "main.c", qemu / "debugchart.c", qemu / "report.c"},
        image, {"-DDEBUG_ENABLE", "-Wl,--wrap=vn_program_isFrozen"});
    ASSERT_TRUE(built.finished && built.exitCode == 0) << built.errors;

    const std::filesystem::path serial = dir / "usart1.txt";
    const auto run = firmware_testing::runUnderQemu(image, serial);
    const std::string output = testing_support::readFile(serial);
    ASSERT_TRUE(run.finished && run.exitCode == 0) << "QEMU did not end by itself; USART1 sent:\n" << output;

    std::istringstream lines(output);
    std::string frozen, ended;
    std::getline(lines, frozen);
    std::getline(lines, ended);
    EXPECT_EQ(frozen, "frozen before the first step");
    unsigned steps = 0, stops = 0, polls = 0;
    ASSERT_EQ(std::sscanf(ended.c_str(), "steps %u stops %u polls %u", &steps, &stops, &polls), 3) << output;
    // Stopped in its third step, the chart made no further one, and the
    // terminate stopped the step that ran, once; the frozen loop, left at the
    // terminate, asked no more.
    EXPECT_EQ(steps, 3u);
    EXPECT_EQ(stops, 1u);
    EXPECT_LE(polls, 1u);
}

} // namespace
