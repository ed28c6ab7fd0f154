#pragma once

#include "orvocom/com/Com.h"

#include <cstdint>
#include <memory>

namespace orvocom::com {

// A port to one IPv4 peer, host and port given at creation.
class SocketIntf {
public:
    virtual void open() = 0;
    virtual void close() = 0;
    virtual std::uint32_t select(const bool& read, const bool& write, double timeout) = 0;
    virtual std::uint32_t read(std::uint8_t* buffer, std::uint32_t length) = 0;
    virtual std::uint32_t write(const std::uint8_t* buffer, std::uint32_t length) = 0;
    virtual bool flush(const bool& receive, const bool& transmit) = 0;
    virtual const char* getName() const = 0;
    virtual const char* getHost() const = 0;
    virtual std::uint16_t getPort() const = 0;

protected:
    ~SocketIntf() = default;
};

class TcpSocketIntf : public virtual SocketIntf {
protected:
    ~TcpSocketIntf() = default;
};

class UdpSocketIntf : public virtual SocketIntf {
protected:
    ~UdpSocketIntf() = default;
};

class SocketImpl;

// The operations both socket kinds share; each kind opens and names itself.
class Socket : public Com, public virtual SocketIntf {
public:
    void close() override;
    std::uint32_t select(const bool& read, const bool& write, double timeout) override;
    std::uint32_t read(std::uint8_t* buffer, std::uint32_t length) override;
    std::uint32_t write(const std::uint8_t* buffer, std::uint32_t length) override;
    bool flush(const bool& receive, const bool& transmit) override;
    const char* getHost() const override;
    std::uint16_t getPort() const override;

protected:
    explicit Socket(std::unique_ptr<SocketImpl> implementation);

    SocketImpl& socketImplementation() const;
};

// A TCP connection; named "<host>:<port> [TCP]".
class TcpSocket : public Socket, public TcpSocketIntf {
public:
    static std::shared_ptr<Com> create(const char* host, const std::uint16_t& port);

    void open() override;
    const char* getName() const override;

private:
    TcpSocket(const char* host, std::uint16_t port);
};

// UDP datagrams to and from one peer only; named "<host>:<port> [UDP]".
class UdpSocket : public Socket, public UdpSocketIntf {
public:
    static std::shared_ptr<Com> create(const char* host, const std::uint16_t& port);

    void open() override;
    const char* getName() const override;

private:
    UdpSocket(const char* host, std::uint16_t port);
};

} // namespace orvocom::com
