#pragma once

#include <string>
#include <vector>

// What the test device library saw, shared with the tests that load it: the
// library is loaded once, so the tests read the very counters it keeps.
struct TestDeviceProbe {
    int inits = 0;
    int deinits = 0;
    int loads = 0;
    int removes = 0;
    // One entry per call on a device object, e.g. "open" or "on_inputAdded x bool".
    std::vector<std::string> events;
};

extern "C" TestDeviceProbe* testDeviceProbe();
