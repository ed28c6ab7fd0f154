// Both ends of the line between the PC and the board run at one rate. A
// pseudo-terminal and QEMU carry bytes at any rate, so every other test passes
// whatever the two ends set; this one compares the settings themselves: the
// rate the PC's users of the USB bridge (the module detection and the
// debugger, the board initializer) give the bridge, read back from the
// bridge's back end, against the rate the divider gives that the board
// program's start-up writes into USART1's baud-rate register under QEMU.

#include "BoardImage.h"
#include "VeskBridge.h"
#include "initializer/ModuleFrames.h"
#include "orvocom/com/USBXpress.h"
#include "orvocom/com/USBXpressPtyBackend.h"
#include "testing/TestOutput.h"

extern "C" {
#include "vn/system.h"
}

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using orvocom::com::USBXpressProxy;
using orvocom::com::USBXpressPtyBackend;

// The rate the board's USART1 runs at: its bus clock over the divider,
// which holds sixteen times the clock's divisor.
double boardRate(std::uint32_t divider) {
    return double(VN_TIMER_CLOCK_HZ) / divider;
}

// The divider the skeleton's start-up writes, as an image of the real
// skeleton reports it under QEMU.
std::uint32_t skeletonDivider() {
    const std::filesystem::path dir = testing_support::currentTestOutputDir("host_line");
    std::filesystem::create_directories(dir);
    const std::filesystem::path image = dir / "line.elf";
    const std::filesystem::path firmware = firmware_testing::firmwareDir();
    const auto built = firmware_testing::buildQemuImage(
        {firmware / "board/main.c", firmware / "tests/qemu/linechart.c", firmware / "tests/qemu/report.c"},
        image);
    EXPECT_TRUE(built.finished && built.exitCode == 0) << built.errors;
    const std::filesystem::path serial = dir / "usart1.txt";
    const auto run = firmware_testing::runUnderQemu(image, serial);
    const std::string output = testing_support::readFile(serial);
    EXPECT_TRUE(run.finished && run.exitCode == 0) << "QEMU did not end by itself; USART1 sent:\n" << output;
    unsigned divider = 0;
    EXPECT_EQ(std::sscanf(output.c_str(), "brr %u", &divider), 1) << output;
    return divider;
}

class HostLine : public ::testing::Test {
protected:
    std::shared_ptr<USBXpressPtyBackend> backend = std::make_shared<USBXpressPtyBackend>();
    std::shared_ptr<orvocom::com::USBXpressPtyBoard> board = backend->addBoard("Trenvik Vesk");
};

TEST_F(HostLine, ThePcsBridgeAndTheBoardsUsartRunAtOneRate) {
    ASSERT_TRUE(firmware_testing::qemuInstalled());
    // The module detection and the debugger set the shared bridge up alike.
    USBXpressProxy::init(backend);
    const auto bridge = USBXpressProxy::singleton();
    configureVeskBridge(*bridge);
    bridge->open();
    const std::uint32_t detectionRate = board->line().baud;
    bridge->close();

    initializer::ModuleFrames frames(backend);
    frames.open(0);
    const std::uint32_t initializerRate = board->line().baud;
    frames.close();

    EXPECT_EQ(initializerRate, detectionRate);
    const std::uint32_t divider = skeletonDivider();
    ASSERT_NE(divider, 0u);
    // A receiver samples each bit by its own clock from the start bit on, so
    // over a character's ten bits the two rates may differ by little: well
    // within the few percent an 8N1 line tolerates.
    EXPECT_LE(std::fabs(boardRate(divider) - detectionRate) / detectionRate, 0.02)
        << "the PC sets " << detectionRate << " baud, the board runs at " << boardRate(divider);
}

} // namespace
