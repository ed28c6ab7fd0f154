#include "zeb/core/Timer.h"

#include <cstdio>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace zeb::core {

Timer::Timer() : m_start(std::chrono::steady_clock::now()) {}

void Timer::start() {
    m_start = std::chrono::steady_clock::now();
}

float Timer::msecsElapsed() const {
    return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - m_start).count();
}

void msleep(unsigned long milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void waitForKey() {
    // Nobody can press a key for input from a file or a pipe, which may never end.
    termios saved{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0)
        return;
    // Take a single key without waiting for the end of the line.
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    std::getchar();
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

} // namespace zeb::core
