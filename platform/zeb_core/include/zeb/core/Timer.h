#pragma once

#include <chrono>

namespace zeb::core {

// Measures elapsed time on the monotonic clock.
class Timer {
public:
    Timer();
    // Starts timing from now; `reset` does the same.
    void start();
    void reset() { start(); }
    // Milliseconds since the last start.
    float msecsElapsed() const;

private:
    std::chrono::steady_clock::time_point m_start;
};

// Sleeps the calling thread.
void msleep(unsigned long milliseconds);

// Blocks until a key is pressed on the console (or its input ends); returns at
// once when the standard input is not a terminal.
void waitForKey();

} // namespace zeb::core
