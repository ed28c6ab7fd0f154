#pragma once

#include "zeb/core/variant/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The board the test debugger plays, one per loaded copy of the library, found
// by the tests through the library's export "testDebuggerBoard". The test sets
// how the board answers; the debugger records every request it gets. The
// debugging worker and the test thread both use it, so each side holds `lock`.
struct TestDebuggerBoard {
    std::mutex lock;

    // How the board answers.
    // The first `connectFailures` connects fail.
    int connectFailures = 0;
    bool answersProgramId = true;
    // The debugger's stack size when not set.
    std::optional<unsigned> programId;
    // The stack reported, filled up with 0; empty entries end the program.
    std::vector<std::uint16_t> stack;
    bool stackFails = false;
    // The value of every object the board has, by object identifier; reading
    // another object fails.
    std::map<unsigned short, zeb::core::variant::Variant> values;
    std::set<unsigned short> failingWrites;
    bool runSucceeds = true;
    bool stopSucceeds = true;
    bool terminateSucceeds = true;
    bool disconnectSucceeds = true;
    // Called after every getStack, without the lock: lets a test act at a
    // pass's first board access.
    std::function<void()> atStack;

    // What the board was asked: "connect", "getProgramId", "getStack",
    // "runTarget", "stopTarget", "terminateTarget", "disconnect",
    // "readInt16 17", "writeFloat 18 2.5" and so on.
    std::vector<std::string> calls;
    // What each pass announced it would read, as "16:2 17:4" (identifier and
    // size), and whether every announced pass ended.
    std::vector<std::string> announced;
    bool passOpen = false;

    std::vector<std::string> takeAnnounced() {
        const std::lock_guard<std::mutex> guard(lock);
        std::vector<std::string> taken;
        taken.swap(announced);
        return taken;
    }

    std::vector<std::string> takeCalls() {
        const std::lock_guard<std::mutex> guard(lock);
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
};

using TestDebuggerBoardFunction = TestDebuggerBoard* (*)();
