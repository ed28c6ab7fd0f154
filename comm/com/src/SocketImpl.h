#pragma once

#include "orvocom/com/ComImpl.h"
#include "orvocom/com/Socket.h"

#include <cstdint>
#include <string>

namespace orvocom::com {

// A socket connected to one IPv4 peer. Its failures all read "Unspecified
// error.", whatever the system's reason.
class SocketImpl : public ComImpl, public virtual SocketIntf {
public:
    SocketImpl(const char* host, std::uint16_t port);
    ~SocketImpl() override;

    void close() override;
    std::uint32_t select(const bool& read, const bool& write, double timeout) override;
    std::uint32_t read(std::uint8_t* buffer, std::uint32_t length) override;
    std::uint32_t write(const std::uint8_t* buffer, std::uint32_t length) override;
    // A socket has no buffers of its own to discard: nothing happens.
    bool flush(const bool& receive, const bool& transmit) override;
    const char* getHost() const override { return m_host.c_str(); }
    std::uint16_t getPort() const override { return m_port; }

protected:
    // Makes the socket and connects it to the peer (any open connection is
    // closed first).
    void connect(const int& family, const int& type, const int& protocol);
    [[noreturn]] void raiseException() const override;
    // "<host>:<port>" and the suffix; valid until the next call.
    const char* nameWith(const char* suffix) const;

private:
    void requireOpen() const;

    const std::string m_host;
    const std::uint16_t m_port;
    int m_socket = -1;
    mutable std::string m_name;
};

class TcpSocketImpl : public SocketImpl, public TcpSocketIntf {
public:
    using SocketImpl::SocketImpl;
    void open() override;
    const char* getName() const override { return nameWith(" [TCP]"); }
};

class UdpSocketImpl : public SocketImpl, public UdpSocketIntf {
public:
    using SocketImpl::SocketImpl;
    void open() override;
    const char* getName() const override { return nameWith(" [UDP]"); }
};

} // namespace orvocom::com
