#pragma once

// What the tests of the program's start share: paths as Qt takes them, and
// child processes.

#include <QString>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace program_testing {

inline QString qPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// A child process forked by a test: it runs the given function and ends with
// _exit, never returning into the test program; the test waits for it under a
// time limit and kills it when the test ends early.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<void()>& run) : m_pid(::fork()) {
        if (m_pid == 0) {
            run();
            ::_exit(0);
        }
    }
    ~ChildProcess() {
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    void kill(int signal) const { ::kill(m_pid, signal); }

    // The child's wait status once it ended; nothing when it still runs after
    // `limit`.
    std::optional<int> wait(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!m_status && std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
                m_status = status;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return m_status;
    }

private:
    pid_t m_pid;
    std::optional<int> m_status;
};

} // namespace program_testing
