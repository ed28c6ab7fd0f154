#pragma once

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

// A pseudo-terminal pair: the test speaks on the master side as the peer of
// a port opened on the slave device. The slave stays open here too, so that
// the pair never hangs up between the port's sessions.
class PseudoTerminal {
public:
    PseudoTerminal() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        m_slavePath = ptsname(m_master);
        m_slave = ::open(m_slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_slave < 0)
            throw std::runtime_error("cannot open " + m_slavePath);
    }
    ~PseudoTerminal() {
        ::close(m_slave);
        ::close(m_master);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& slavePath() const { return m_slavePath; }
    // A descriptor of the slave device, for reading back its settings.
    int slave() const { return m_slave; }

    void peerWrites(const std::vector<std::uint8_t>& bytes) const {
        if (::write(m_master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("peer write failed");
    }

    // Waits (at most 5 s) until `count` bytes wait on the slave side to be read.
    void awaitPending(int count) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int pending = 0;
        while (::ioctl(m_slave, FIONREAD, &pending) == 0 && pending < count) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("bytes did not arrive");
            ::usleep(1000);
        }
    }

    // Everything the port sent, as far as it arrives within `limit`.
    std::vector<std::uint8_t> peerReads(std::size_t count, std::chrono::milliseconds limit) const {
        std::vector<std::uint8_t> bytes;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd watched{m_master, POLLIN, 0};
            if (::poll(&watched, 1, 10) <= 0)
                continue;
            std::uint8_t chunk[256];
            const ssize_t got = ::read(m_master, chunk, sizeof chunk);
            if (got > 0)
                bytes.insert(bytes.end(), chunk, chunk + got);
        }
        return bytes;
    }

    // How many descriptors of this process refer to the slave device.
    int descriptorsOnSlave() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code ignored;
            if (std::filesystem::read_symlink(entry.path(), ignored) == m_slavePath)
                ++count;
        }
        return count;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
};

} // namespace testing_support
