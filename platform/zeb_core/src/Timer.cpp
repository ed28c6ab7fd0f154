#include "zeb/core/Timer.h"

#include <termios.h>
#include <thread>
#include <unistd.h>

#include <cstdio>

namespace zeb::core {

Timer::Timer() : m_start(std::chrono::steady_clock::now()) {}

void Timer::start() { m_start = std::chrono::steady_clock::now(); }

float Timer::msecsElapsed() const {
    return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - m_start).count();
}

void msleep(unsigned long milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void waitForKey() {
    termios saved{};
    bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        // Take a single key without waiting for the end of the line.
        termios raw = saved;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    std::getchar();
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

} // namespace zeb::core
