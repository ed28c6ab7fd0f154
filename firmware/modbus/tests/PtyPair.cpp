/*
 * Opens a raw pseudo-terminal pair, closes both ends on destruction, and reads from the
 * controlling end with a time limit.
 */
#include "PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace modbus_testing {

PtyPair::PtyPair() {
    char name[128];
    if (openpty(&controller_, &device_, name, nullptr, nullptr) != 0) {
        throw std::runtime_error("openpty failed");
    }
    deviceName_ = name;
    // Raw from the start: no echo, no line editing before the peer sets the line up.
    termios settings{};
    tcgetattr(device_, &settings);
    cfmakeraw(&settings);
    tcsetattr(device_, TCSANOW, &settings);
    // Without blocking, a read or write on the controlling end returns at once, so it cannot
    // outlast the caller's own time limit.
    fcntl(controller_, F_SETFL, fcntl(controller_, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair() {
    close(controller_);
    close(device_);
}

std::vector<std::uint8_t> PtyPair::read(std::size_t count, std::chrono::milliseconds limit) const {
    std::vector<std::uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd ready{controller_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            // After a time-out or an interrupted wait, the loop checks the deadline again.
            continue;
        }
        std::uint8_t buffer[256];
        // Never takes more than is still missing, so that later bytes stay queued for the next
        // read.
        const ssize_t n = ::read(controller_, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (n > 0) {
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
    }
    // Holds fewer than count bytes if the limit passed first.
    return bytes;
}

} // namespace modbus_testing
