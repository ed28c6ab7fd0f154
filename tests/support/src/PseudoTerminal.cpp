#include "testing/PseudoTerminal.h"

#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace testing_support {

namespace {

void writeAll(int descriptor, const PseudoTerminal::Bytes& bytes) {
    if (::write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("writing to the pseudo-terminal failed");
}

PseudoTerminal::Bytes readSome(int descriptor, std::size_t count, std::chrono::milliseconds limit) {
    PseudoTerminal::Bytes bytes;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd ready{descriptor, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            continue;
        std::uint8_t chunk[256];
        const ssize_t got = ::read(descriptor, chunk, std::min(sizeof chunk, count - bytes.size()));
        if (got > 0)
            bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

} // namespace

PseudoTerminal::PseudoTerminal() {
    char name[128];
    if (::openpty(&m_controller, &m_device, name, nullptr, nullptr) != 0)
        throw std::runtime_error("no pseudo-terminal");
    m_devicePath = name;
    ::fcntl(m_controller, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_device, F_SETFD, FD_CLOEXEC);
    termios settings{};
    ::tcgetattr(m_device, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(m_device, TCSANOW, &settings);
}

PseudoTerminal::~PseudoTerminal() {
    ::close(m_controller);
    ::close(m_device);
}

void PseudoTerminal::writeOnController(const Bytes& bytes) const {
    writeAll(m_controller, bytes);
}

void PseudoTerminal::writeOnDevice(const Bytes& bytes) const {
    writeAll(m_device, bytes);
}

PseudoTerminal::Bytes PseudoTerminal::readOnController(std::size_t count,
                                                       std::chrono::milliseconds limit) const {
    return readSome(m_controller, count, limit);
}

PseudoTerminal::Bytes PseudoTerminal::readOnDevice(std::size_t count, std::chrono::milliseconds limit) const {
    return readSome(m_device, count, limit);
}

void PseudoTerminal::awaitPendingOnDevice(int count) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int pending = 0;
    while (::ioctl(m_device, FIONREAD, &pending) == 0 && pending < count) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("bytes did not arrive");
        ::usleep(1000);
    }
}

int PseudoTerminal::descriptorsOnDevice() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(entry.path(), ignored) == m_devicePath)
            ++count;
    }
    return count;
}

} // namespace testing_support
