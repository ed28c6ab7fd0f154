// The marks of a running program: a second start learns of the first until
// the first ends, however it ends.
#include "tolvane/program/InstanceMarkers.h"

#include "ProgramTesting.h"
#include "testing/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <poll.h>

namespace {

using program_testing::qPath;
using tolvane::program::InstanceMarkers;

TEST(InstanceMarkers, TellTheNextStartOfALivingHolderOnly) {
    const testing_support::TemporaryDirectory user;
    const testing_support::TemporaryDirectory machine;
    std::array<int, 2> pipe{};
    ASSERT_EQ(::pipe(pipe.data()), 0);

    // The holder tells whether it found the markers free, then waits to be killed.
    program_testing::ChildProcess holder([&] {
        const InstanceMarkers markers(qPath(user.path()), qPath(machine.path()));
        const char found = markers.alreadyRunning() ? 'r' : 'f';
        if (::write(pipe[1], &found, 1) == 1)
            ::pause();
    });
    ASSERT_TRUE(holder.started());
    ::close(pipe[1]);
    pollfd ready{pipe[0], POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 20000), 1) << "the holder did not answer";
    char found = 0;
    ASSERT_EQ(::read(pipe[0], &found, 1), 1);
    ::close(pipe[0]);
    EXPECT_EQ(found, 'f');

    EXPECT_TRUE(InstanceMarkers(qPath(user.path()), qPath(machine.path())).alreadyRunning());
    // Another user's markers are their own.
    const testing_support::TemporaryDirectory otherUser;
    EXPECT_FALSE(InstanceMarkers(qPath(otherUser.path()), qPath(machine.path())).alreadyRunning());

    // Killed, the holder cleans nothing up; its markers go to the next start.
    holder.kill(SIGKILL);
    ASSERT_TRUE(holder.wait());
    const InstanceMarkers next(qPath(user.path()), qPath(machine.path()));
    EXPECT_FALSE(next.alreadyRunning());
    EXPECT_TRUE(InstanceMarkers(qPath(user.path()), qPath(machine.path())).alreadyRunning());
}

TEST(InstanceMarkers, ThatCannotBeWrittenDoNotStopTheStart) {
    EXPECT_FALSE(InstanceMarkers("/proc/no-such-directory", "/proc/no-such-directory").alreadyRunning());
}

} // namespace
