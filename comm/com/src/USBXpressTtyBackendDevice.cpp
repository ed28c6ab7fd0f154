/*
 * Drives a serial line through a terminal descriptor. Settings go through a read, edit and write
 * cycle on the kernel's terminal record; data goes through non-blocking calls that wait in poll.
 * openTerminal yields a raw descriptor held for exclusive use, which the constructor takes over
 * and close gives up. The three setters edit separate bits, so their order is free. The time-outs
 * are held by reference and loaded anew for each transfer, so they must outlive the device.
 */
#include "USBXpressTtyBackendDevice.h"

#include "USBXpressTtyBackendTermios.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace orvocom::com {

namespace {

// Reads the terminal's record, lets `change` edit it and writes it back.
template <typename Change> bool usbXpressChangeTermios(int descriptor, Change change) {
    USBXpressKernelTermios settings{};
    if (ioctl(descriptor, usbXpressGetTermios, &settings) != 0)
        return false;
    // A refusal by `change` stops before the write, so the terminal keeps its old settings; the
    // edits were made to a local copy.
    if (!change(settings))
        return false;
    return ioctl(descriptor, usbXpressSetTermios, &settings) == 0;
}

// Waits at most `milliseconds` for `events` on the descriptor.
bool usbXpressAwait(int descriptor, short events, int milliseconds) {
    pollfd entry{descriptor, events, 0};
    int ready;
    do {
        ready = poll(&entry, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    // poll also reports hang-ups and errors that were not asked for; without the requested event
    // these count as not ready.
    return ready > 0 && (entry.revents & events) != 0;
}

} // namespace

int USBXpressTtyBackendDevice::openTerminal(const std::filesystem::path& path) {
    // O_NONBLOCK keeps the open from waiting for a carrier, and lets write() below return EAGAIN
    // on a full queue, so that its own deadline governs the wait.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    const bool raw = ioctl(descriptor, TIOCEXCL) == 0 &&
                     usbXpressChangeTermios(descriptor, [](USBXpressKernelTermios& settings) {
                         // Bytes pass unchanged in both directions.
                         settings.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                                       ICRNL | IXON | IXOFF | IXANY);
                         settings.c_oflag &= ~tcflag_t(OPOST);
                         settings.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
                         settings.c_cflag |= CREAD | CLOCAL;
                         // With both at 0 a read returns at once with whatever has arrived,
                         // possibly nothing.
                         settings.c_cc[VMIN] = 0;
                         settings.c_cc[VTIME] = 0;
                         return true;
                     });
    if (!raw) {
        // close may overwrite errno, which callers need in order to learn why opening failed.
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

USBXpressTtyBackendDevice::USBXpressTtyBackendDevice(int descriptor, const USBXpressBackendTimeouts& timeouts)
    : m_descriptor(descriptor), m_timeouts(timeouts) {}

USBXpressTtyBackendDevice::~USBXpressTtyBackendDevice() {
    // In a destructor this resolves to this class's close, even if a subclass overrides it.
    close();
}

bool USBXpressTtyBackendDevice::close() {
    if (m_descriptor < 0)
        return true;
    const int descriptor = m_descriptor;
    // Forgotten before the system call, so a repeated close, or the destructor after it, returns
    // true without touching a descriptor number that may have been reused.
    m_descriptor = -1;
    // Exclusive use ends with the port, even where another descriptor keeps
    // the terminal itself open.
    ioctl(descriptor, TIOCNXCL);
    return ::close(descriptor) == 0;
}

// A time-out is a success with `count` 0; false is kept for a failing read call. A zero length
// returns without waiting.
bool USBXpressTtyBackendDevice::read(std::uint8_t* buffer, std::uint32_t length, std::uint32_t& count) {
    count = 0;
    if (length == 0 || !usbXpressAwait(m_descriptor, POLLIN, static_cast<int>(m_timeouts.read.load())))
        return true;
    const ssize_t got = ::read(m_descriptor, buffer, length);
    if (got < 0)
        return errno == EAGAIN || errno == EINTR;
    count = static_cast<std::uint32_t>(got);
    return true;
}

bool USBXpressTtyBackendDevice::write(const std::uint8_t* buffer, std::uint32_t length,
                                      std::uint32_t& count) {
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole buffer: with 500 ms, if 60 of 100 bytes are taken after 200
    // ms, the other 40 have 300 ms left. On false, `count` still tells how many bytes were taken.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_timeouts.write.load());
    count = 0;
    while (count < length) {
        const ssize_t taken = ::write(m_descriptor, buffer + count, length - count);
        if (taken > 0) {
            count += static_cast<std::uint32_t>(taken);
            continue;
        }
        if (taken < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // The rounding is towards zero, so less than a whole millisecond left counts as expired.
        // The write above comes first, so even a time-out of 0 sends what fits.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !usbXpressAwait(m_descriptor, POLLOUT, static_cast<int>(left.count())))
            return false;
    }
    return true;
}

bool USBXpressTtyBackendDevice::purge(bool transmit, bool receive) {
    if (!transmit && !receive)
        return true;
    const int queue = transmit && receive ? TCIOFLUSH : (transmit ? TCOFLUSH : TCIFLUSH);
    return tcflush(m_descriptor, queue) == 0;
}

bool USBXpressTtyBackendDevice::setBaudRate(std::uint32_t baud) {
    return usbXpressChangeTermios(m_descriptor, [baud](USBXpressKernelTermios& settings) {
        // CBAUD must be cleared before the free-rate flag goes in, or old rate bits would mix with
        // it.
        settings.c_cflag &= ~tcflag_t(CBAUD | CIBAUD);
        settings.c_cflag |= usbXpressOtherBaud;
        settings.c_ispeed = baud;
        settings.c_ospeed = baud;
        // A rate of 0 would mean hang-up to a terminal, so it is refused and the edited copy
        // dropped.
        return baud != 0;
    });
}

bool USBXpressTtyBackendDevice::setLineControl(std::uint16_t word) {
    return usbXpressChangeTermios(m_descriptor, [word](USBXpressKernelTermios& settings) {
        static constexpr tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
        // The high byte holds the data bits, then one nibble each for parity and stop bits: 0x0712
        // gives 7 data bits, parity 1 (odd) and 2 stop bits.
        const unsigned dataBits = word >> 8;
        const unsigned parity = (word >> 4) & 0x0F;
        const unsigned stopBits = word & 0x0F;
        // The terminal knows neither mark nor space parity nor 1.5 stop bits.
        if (dataBits < 5 || dataBits > 8 || parity > 2 || (stopBits != 0 && stopBits != 2))
            return false;
        settings.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB);
        // The range check above keeps the index within 0 to 3: 8 data bits pick sizes[3], CS8.
        settings.c_cflag |= sizes[dataBits - 5];
        if (parity != 0)
            settings.c_cflag |= PARENB | (parity == 1 ? PARODD : 0);
        if (stopBits == 2)
            settings.c_cflag |= CSTOPB;
        return true;
    });
}

bool USBXpressTtyBackendDevice::setFlowControl(const std::array<std::uint8_t, 6>& codes) {
    // CTS as a handshake line (1) or RTS driven by the chip (2) is the
    // hardware handshake; the last code switches XON/XOFF.
    const bool hardware = codes[0] == 1 || codes[1] == 2;
    const bool software = codes[5] != 0;
    return usbXpressChangeTermios(m_descriptor, [hardware, software](USBXpressKernelTermios& settings) {
        // Both kinds are cleared first, so codes that ask for neither switch flow control off;
        // both may also be on together.
        settings.c_cflag &= ~tcflag_t(CRTSCTS);
        settings.c_iflag &= ~tcflag_t(IXON | IXOFF);
        if (hardware)
            settings.c_cflag |= CRTSCTS;
        if (software)
            settings.c_iflag |= IXON | IXOFF;
        return true;
    });
}

} // namespace orvocom::com
