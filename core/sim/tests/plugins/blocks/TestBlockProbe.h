#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// What the test block library saw, shared with the tests that load it: the
// library is loaded once, so the tests read the very record it keeps.
struct TestBlockProbe {
    struct Event {
        // "<block type> <what>", e.g. "ZEB GmbH Test Sum step".
        std::string text;
        std::thread::id thread;
    };

    void record(const std::string& text) {
        std::lock_guard lock(mutex);
        events.push_back({text, std::this_thread::get_id()});
    }
    std::vector<Event> take() {
        std::lock_guard lock(mutex);
        return std::exchange(events, {});
    }

    std::mutex mutex;
    std::vector<Event> events;
};

extern "C" TestBlockProbe* testBlockProbe();
