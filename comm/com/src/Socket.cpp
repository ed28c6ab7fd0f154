/*
 * Public TCP and UDP sockets that forward their calls to an implementation object. TcpSocket and
 * UdpSocket differ in the implementation they construct, and the calls common to both sit in
 * Socket. Creating a socket only records host and port; open makes the connection, and it has to
 * come before select, read or write.
 */
#include "orvocom/com/Socket.h"

#include "SocketImpl.h"

namespace orvocom::com {

Socket::Socket(std::unique_ptr<SocketImpl> implementation) : Com(std::move(implementation)) {}

SocketImpl& Socket::socketImplementation() const {
    // Valid because the constructor accepts nothing but a SocketImpl.
    return static_cast<SocketImpl&>(implementation());
}

void Socket::close() {
    // The Com qualifier matters in these forwarders: a bare close() would call this same method
    // without end.
    Com::close();
}

std::uint32_t Socket::select(const bool& read, const bool& write, double timeout) {
    return Com::select(read, write, timeout);
}

std::uint32_t Socket::read(std::uint8_t* buffer, std::uint32_t length) {
    return Com::read(buffer, length);
}

std::uint32_t Socket::write(const std::uint8_t* buffer, std::uint32_t length) {
    return Com::write(buffer, length);
}

bool Socket::flush(const bool& receive, const bool& transmit) {
    return Com::flush(receive, transmit);
}

const char* Socket::getHost() const {
    return socketImplementation().getHost();
}

std::uint16_t Socket::getPort() const {
    return socketImplementation().getPort();
}

TcpSocket::TcpSocket(const char* host, std::uint16_t port)
    : Socket(std::make_unique<TcpSocketImpl>(host, port)) {}

std::shared_ptr<Com> TcpSocket::create(const char* host, const std::uint16_t& port) {
    return std::shared_ptr<Com>(new TcpSocket(host, port));
}

void TcpSocket::open() {
    Com::open();
}

const char* TcpSocket::getName() const {
    return Com::getName();
}

UdpSocket::UdpSocket(const char* host, std::uint16_t port)
    : Socket(std::make_unique<UdpSocketImpl>(host, port)) {}

std::shared_ptr<Com> UdpSocket::create(const char* host, const std::uint16_t& port) {
    return std::shared_ptr<Com>(new UdpSocket(host, port));
}

void UdpSocket::open() {
    Com::open();
}

const char* UdpSocket::getName() const {
    return Com::getName();
}

} // namespace orvocom::com
