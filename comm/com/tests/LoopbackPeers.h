#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

// A socket on the loopback address, bound to a port the system chooses.
class LoopbackSocket {
public:
    explicit LoopbackSocket(int type) : m_socket(::socket(AF_INET, type | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no loopback socket");
        m_port = ntohs(address.sin_port);
    }
    ~LoopbackSocket() { ::close(m_socket); }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int descriptor() const { return m_socket; }
    std::uint16_t port() const { return m_port; }

    // Waits at most 5 s for the socket to become readable.
    bool awaitReadable() const {
        pollfd watched{m_socket, POLLIN, 0};
        return ::poll(&watched, 1, 5000) == 1;
    }

    // One datagram (at most 5 s away) and the port it came from.
    std::pair<std::string, std::uint16_t> receiveDatagram() const {
        if (!awaitReadable())
            throw std::runtime_error("no datagram");
        char bytes[512];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t count =
            ::recvfrom(m_socket, bytes, sizeof bytes, 0, reinterpret_cast<sockaddr*>(&from), &size);
        return {std::string(bytes, static_cast<std::size_t>(std::max<ssize_t>(count, 0))),
                ntohs(from.sin_port)};
    }

    void sendDatagram(const std::string& bytes, std::uint16_t port) const {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(port);
        ::sendto(m_socket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }

private:
    int m_socket;
    std::uint16_t m_port = 0;
};

// A TCP server on the loopback address that takes one connection and echoes
// what it receives until the client ends the connection, or hangs up at
// once. Every wait of its thread ends after 5 s.
class TcpEchoPeer {
public:
    enum class Mode { echo, hangUp };

    explicit TcpEchoPeer(Mode mode) : m_listener(SOCK_STREAM) {
        if (::listen(m_listener.descriptor(), 1) != 0)
            throw std::runtime_error("cannot listen");
        m_thread = std::thread([this, mode] { serve(mode); });
    }
    ~TcpEchoPeer() { m_thread.join(); }
    TcpEchoPeer(const TcpEchoPeer&) = delete;
    TcpEchoPeer& operator=(const TcpEchoPeer&) = delete;

    std::uint16_t port() const { return m_listener.port(); }

    // Waits for the server to finish: whether the client ended the connection.
    bool clientEndedTheConnection() {
        m_thread.join();
        m_thread = std::thread([] {});
        return m_endOfStream;
    }

private:
    void serve(Mode mode) {
        if (!m_listener.awaitReadable())
            return;
        const int connection = ::accept4(m_listener.descriptor(), nullptr, nullptr, SOCK_CLOEXEC);
        for (bool open = mode == Mode::echo; open;) {
            pollfd watched{connection, POLLIN, 0};
            char bytes[256];
            const ssize_t count =
                ::poll(&watched, 1, 5000) == 1 ? ::recv(connection, bytes, sizeof bytes, 0) : -1;
            m_endOfStream = count == 0;
            open = count > 0 &&
                   ::send(connection, bytes, static_cast<std::size_t>(count), MSG_NOSIGNAL) == count;
        }
        ::close(connection);
    }

    LoopbackSocket m_listener;
    std::atomic<bool> m_endOfStream{false};
    std::thread m_thread;
};

} // namespace testing_support
