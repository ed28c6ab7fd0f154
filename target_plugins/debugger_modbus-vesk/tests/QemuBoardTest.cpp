// The debugger against the board program itself: a demonstration generated
// as a debug build, booted under QEMU, the debugger on its USART1.

#include "ModbusDebugger.h"

#include "DebuggerSettings.h"
#include "GeneratedImageFixture.h"
#include "orvogen/gen/session/RemoteSession.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using Stack = std::vector<std::uint16_t>;

// QEMU drops what the board sends until it notices that its terminal was
// opened, and the board's program answers only once it has started, which
// on a busy machine takes long: a request is repeated (each waits for its
// answer under the master's time-out) until the board answers, within a
// bound for a machine whose cores are all taken.
template <typename Request> bool answered(Request request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (std::chrono::steady_clock::now() < deadline)
        if (request())
            return true;
    return false;
}

class DebuggerOnQemuBoard : public firmware_testing::GeneratedImageFixture {};

TEST_F(DebuggerOnQemuBoard, ChecksStartsStopsAndEndsTheBoardsProgram) {
    std::shared_ptr<orvogen::model::Project> project;
    const auto qemu = bootDemonstration("Blink.xml", "debugger", orvogen::gen::ServiceLevel::debug, &project);
    ASSERT_TRUE(qemu);
    ASSERT_TRUE(project->remoteSession());
    DebuggerSettings settings{{{"PORT", qemu->device()}}};
    ModbusDebugger debugger(&settings, 3);
    ASSERT_TRUE(debugger.connect());

    unsigned identifier = 0;
    ASSERT_TRUE(answered([&] { return debugger.getProgramId(identifier); }));
    EXPECT_EQ(identifier, project->remoteSession()->getProgramId());

    // A debug build waits, frozen, before the chart's first step: only the
    // project (state 1) is entered.
    Stack stack;
    ASSERT_TRUE(debugger.getStack(stack, 3));
    EXPECT_EQ(stack, Stack({1, 0, 0}));

    // Running, the chart's steps (Lit 1, Dark 2) follow the project.
    ASSERT_TRUE(debugger.runTarget());
    ASSERT_TRUE(answered([&] { return debugger.getStack(stack, 3) && stack[1] != 0; }));
    EXPECT_EQ(stack[0], 1);
    EXPECT_TRUE(stack[1] == 1 || stack[1] == 2) << stack[1];

    EXPECT_TRUE(debugger.stopTarget());
    EXPECT_TRUE(debugger.terminateTarget());
    EXPECT_TRUE(debugger.disconnect());
}

} // namespace
