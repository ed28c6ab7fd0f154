#pragma once

// What the test debugger library counts of its host's doings, read by the tests
// through the library's export "testDebuggerCounters".
struct TestDebuggerCounters {
    int initCalls = 0;
    int deinitCalls = 0;
    int liveDebuggers = 0;
};

using TestDebuggerCountersFunction = const TestDebuggerCounters* (*)();
