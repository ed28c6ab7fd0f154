/*
 * Connects a socket to one IPv4 peer and moves bytes over it with bounded waits. An open resolves
 * the host, connects in non-blocking mode so that the wait can be limited, then returns the socket
 * to blocking mode with receive and send time-outs. The descriptor in m_socket is the shared
 * state: it is -1 while closed, and select, read and write refuse to run then. Calls interrupted
 * by a signal are repeated, except for closing, and select measures its wait against a fixed
 * deadline so that repeats do not lengthen it.
 */
#include "SocketImpl.h"

#include "WaitLimits.h"
#include "orvocom/com/ComException.h"
#include "util/InQuotes.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace orvocom::com {

namespace {

// The wait's deadline for a time-out in seconds; none left for a time-out of
// zero or less, so that a poll still sees what has arrived.
std::chrono::steady_clock::time_point socketDeadline(double timeout) {
    // NaN counts as zero, and the upper bound keeps the conversion and the deadline sum from
    // overflowing. A time-out of 2.5 becomes 2 whole seconds and 500000 microseconds.
    const double seconds = std::clamp(std::isnan(timeout) ? 0.0 : timeout, 0.0,
                                      double(std::numeric_limits<std::int32_t>::max()));
    const auto whole = static_cast<std::int64_t>(seconds);
    const auto micros = static_cast<std::int64_t>((seconds - double(whole)) * 1e6);
    return std::chrono::steady_clock::now() + std::chrono::seconds(whole) + std::chrono::microseconds(micros);
}

// A receive or send that waits longer than this fails rather than hangs.
void limitSocketWaits(int socket) {
    // timeval wants the microseconds below one million, hence the split: 1500000 would give 1
    // second and 500000 microseconds.
    const auto limit = std::chrono::duration_cast<std::chrono::microseconds>(defaultPortWait);
    const timeval wait{static_cast<time_t>(limit.count() / 1000000),
                       static_cast<suseconds_t>(limit.count() % 1000000)};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
}

// Connects the non-blocking socket, waiting for the peer at most
// `connectWait` rather than the system's minutes.
bool connectWithin(int socket, const sockaddr_in& peer) {
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0)
        return true;
    // EINPROGRESS is the normal answer of a non-blocking connect that has to wait; other errors
    // are final.
    if (errno != EINPROGRESS)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + connectWait;
    pollfd watched{socket, POLLOUT, 0};
    for (;;) {
        // Rounded up, since poll counts whole milliseconds: with 0.4 ms left, rounding down would
        // give 0 and end the wait early. Working it out in each round keeps signals from extending
        // the deadline.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int ready = ::poll(&watched, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        break;
    }
    // Becoming writable only means that the attempt has ended. SO_ERROR tells whether it
    // succeeded, for instance 0 for a connection and ECONNREFUSED for a refusal.
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

} // namespace

SocketImpl::SocketImpl(const char* host, std::uint16_t port) : ComImpl(nullptr), m_host(host), m_port(port) {}

SocketImpl::~SocketImpl() {
    // Closing cannot be reported from here; the descriptor is released anyway.
    if (m_socket >= 0)
        ::close(m_socket);
}

void SocketImpl::raiseException() const {
    throw ComException("Unspecified error.");
}

// The text is kept in m_name so that the returned pointer outlives this call.
const char* SocketImpl::nameWith(const char* suffix) const {
    m_name = m_host + ":" + std::to_string(m_port) + suffix;
    return m_name.c_str();
}

void SocketImpl::requireOpen() const {
    if (m_socket < 0)
        raiseException();
}

void SocketImpl::connect(const int& family, const int& type, const int& protocol) {
    close();
    addrinfo wanted{};
    wanted.ai_family = family;
    wanted.ai_socktype = type;
    wanted.ai_protocol = protocol;
    addrinfo* found = nullptr;
    if (::getaddrinfo(m_host.c_str(), nullptr, &wanted, &found) != 0 || !found)
        throw ComException("The host " + util::inQuotes(m_host) + " could not be found.");
    // Only the first address found is tried. The copy is made before the list is freed, and both
    // callers ask for AF_INET, so the address is a sockaddr_in. No service was given to the
    // lookup, so the port is filled in afterwards, in network byte order.
    sockaddr_in peer{};
    std::copy_n(reinterpret_cast<const std::uint8_t*>(found->ai_addr), sizeof peer,
                reinterpret_cast<std::uint8_t*>(&peer));
    ::freeaddrinfo(found);
    peer.sin_port = htons(m_port);

    const int socket = ::socket(family, type | SOCK_CLOEXEC | SOCK_NONBLOCK, protocol);
    if (socket < 0)
        raiseException();
    // Blocking mode comes back once connected, so that read and write wait for the peer instead of
    // failing at once.
    if (!connectWithin(socket, peer) || ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(socket);
        raiseException();
    }
    limitSocketWaits(socket);
    // Stored only after the steps above succeed, so a failed attempt leaves the object closed.
    m_socket = socket;
    setConnected(true);
}

void SocketImpl::close() {
    if (m_socket < 0)
        return;
    // The member is cleared before closing, so that a failure raised below cannot lead the
    // destructor to close the same descriptor again.
    const int socket = std::exchange(m_socket, -1);
    setConnected(false);
    if (::close(socket) != 0)
        raiseException();
}

std::uint32_t SocketImpl::select(const bool& read, const bool& write, double timeout) {
    requireOpen();
    const auto deadline = socketDeadline(timeout);
    pollfd watched{m_socket, static_cast<short>((read ? POLLIN : 0) | (write ? POLLOUT : 0)), 0};
    for (;;) {
        const auto left =
            std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration{});
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        // timespec takes seconds and the remaining nanoseconds: 1.25 s left gives 1 and 250000000.
        const timespec wait{static_cast<time_t>(seconds.count()),
                            static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
        const int ready = ::ppoll(&watched, 1, &wait, nullptr);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            raiseException();
        break;
    }
    // An error or a closed connection makes a socket ready, as the receive
    // or send then reports.
    const short broken = POLLERR | POLLHUP;
    // Counts the requested directions that are ready, so both together give 2. A hang-up alone
    // also gives 2 when both were asked for. With neither requested the sum is 0 and the call ends
    // in a TimeoutException.
    const std::uint32_t readySets = (read && (watched.revents & (POLLIN | broken)) ? 1 : 0) +
                                    (write && (watched.revents & (POLLOUT | broken)) ? 1 : 0);
    if (readySets == 0)
        throw TimeoutException();
    return readySets;
}

std::uint32_t SocketImpl::read(std::uint8_t* buffer, std::uint32_t length) {
    requireOpen();
    std::fill_n(buffer, length, std::uint8_t{0});
    for (;;) {
        // Zero is a valid result: a TCP peer has finished sending, or an empty datagram came in.
        // Bytes beyond the count stay zero from the fill above.
        const ssize_t count = ::recv(m_socket, buffer, length, 0);
        if (count >= 0)
            return static_cast<std::uint32_t>(count);
        // On this blocking socket these codes mean that the receive time-out ran out.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            throw TimeoutException();
        if (errno != EINTR)
            raiseException();
    }
}

std::uint32_t SocketImpl::write(const std::uint8_t* buffer, std::uint32_t length) {
    requireOpen();
    for (;;) {
        // A peer that has gone must not end the process with SIGPIPE.
        const ssize_t count = ::send(m_socket, buffer, length, MSG_NOSIGNAL);
        // The count can be less than length, so the caller has to send the rest itself. A send
        // time-out with nothing sent is raised as a general error, not as a TimeoutException.
        if (count >= 0)
            return static_cast<std::uint32_t>(count);
        if (errno != EINTR)
            raiseException();
    }
}

bool SocketImpl::flush(const bool& /*receive*/, const bool& /*transmit*/) {
    return false;
}

void TcpSocketImpl::open() {
    connect(AF_INET, SOCK_STREAM, 0);
}

void UdpSocketImpl::open() {
    // Connecting a datagram socket only fixes the peer address; nothing is exchanged, so success
    // does not show that the peer is listening.
    connect(AF_INET, SOCK_DGRAM, 0);
}

} // namespace orvocom::com
