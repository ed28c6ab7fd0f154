#include "SerialImpl.h"

#include "WaitLimits.h"
#include "orvocom/com/ComException.h"
#include "util/InQuotes.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace orvocom::com {

namespace {

// The step of a select that keeps its caller's user interface alive.
constexpr std::chrono::milliseconds serialBlockedStep{20};

// A name that is not an absolute path names a device in /dev ("ttyUSB0",
// "pts/3").
std::string serialDevicePath(const std::string& name) {
    return name.starts_with('/') ? name : "/dev/" + name;
}

// Waits until the device is ready for `events` or the deadline has passed (a
// passed deadline still looks once): the events that occurred, 0 when time
// ran out, -1 with errno on failure.
int serialPollUntil(int device, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watched{device, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        return ready <= 0 ? ready : watched.revents;
    }
}

} // namespace

SerialImpl::SerialImpl(const char* name, const baudRate_t& baudRate, const dataBits_t& dataBits,
                       const flowControl_t& flowControl, const parityMode_t& parityMode,
                       const stopBits_t& stopBits, const bool& lowLatency, BlockedCallback blocked)
    : ComImpl(blocked), m_name(name), m_baudRate(baudRate), m_dataBits(dataBits), m_flowControl(flowControl),
      m_parityMode(parityMode), m_stopBits(stopBits), m_lowLatency(lowLatency),
      m_readTimeout(defaultPortWait) {
    setBaudRate(baudRate);
    setDataBits(dataBits);
    setFlowControl(flowControl);
    setParityMode(parityMode);
    setStopBits(stopBits);
}

SerialImpl::~SerialImpl() {
    // Closing cannot be reported from here; the descriptor is released anyway.
    if (m_device >= 0)
        ::close(m_device);
}

void SerialImpl::setBaudRate(const baudRate_t& baudRate) {
    m_baudRate = baudRate;
    m_line.setBaudRate(baudRate);
}

void SerialImpl::setDataBits(const dataBits_t& dataBits) {
    m_dataBits = dataBits;
    m_line.setDataBits(dataBits);
}

void SerialImpl::setFlowControl(const flowControl_t& flowControl) {
    m_flowControl = flowControl;
    m_line.setFlowControl(flowControl);
}

void SerialImpl::setParityMode(const parityMode_t& parityMode) {
    m_parityMode = parityMode;
    m_line.setParityMode(parityMode);
}

void SerialImpl::setStopBits(const stopBits_t& stopBits) {
    m_stopBits = stopBits;
    m_line.setStopBits(stopBits);
}

void SerialImpl::open() {
    const int device = ::open(serialDevicePath(m_name).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (device < 0)
        raiseException();
    // Held exclusively: TIOCEXCL refuses other programs' opens, the lock also
    // those of privileged programs that lock, and a second open of our own.
    if (::flock(device, LOCK_EX | LOCK_NB) != 0 || ::ioctl(device, TIOCEXCL) != 0) {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(device);
        errno = error;
        raiseException();
    }
    m_device = device;
    setConnected(true);

    // Fails for a file that is not a terminal.
    termios2 current;
    if (::ioctl(m_device, TCGETS2, &current) != 0)
        raiseException();
    flush(true, true);
    if (::ioctl(m_device, TCSETS2, &m_line.settings()) != 0)
        raiseException();
    applyModemLines();
}

void SerialImpl::applyModemLines() {
    // Without hardware handshake DTR and RTS stay inactive, as boards that
    // reset on DTR need; a device without modem lines (a pseudo-terminal)
    // has nothing to drive.
    if (m_flowControl == FLOW_CONTROL_HARDWARE)
        return;
    const int lines = TIOCM_DTR | TIOCM_RTS;
    if (::ioctl(m_device, TIOCMBIC, &lines) != 0 && errno != ENOTTY && errno != EINVAL)
        raiseException();
}

void SerialImpl::close() {
    // A byte received in this session must not become the first of the next.
    m_heldByte.reset();
    if (m_device < 0)
        return;
    const int device = std::exchange(m_device, -1);
    setConnected(false);
    // Exclusivity belongs to the device, not to our descriptor: released here,
    // or a program that still holds the device would keep everyone else out.
    ::ioctl(device, TIOCNXCL);
    if (::close(device) != 0)
        raiseException();
}

void SerialImpl::requireOpen() const {
    if (m_device < 0)
        throw ComException("The port " + util::inQuotes(m_name) + " is not open.");
}

std::uint32_t SerialImpl::select(const bool& /*read*/, const bool& /*write*/, double timeout) {
    // Only received data is ever waited for.
    if (m_heldByte)
        return 1;
    requireOpen();
    const std::chrono::milliseconds savedTimeout = m_readTimeout;

    // Capped so that the conversion to whole milliseconds cannot overflow.
    const double timeoutMs = std::min(timeout * 1000.0, double(std::numeric_limits<std::int32_t>::max()));
    // No time at all still looks once, so that a poll sees what has arrived.
    std::chrono::milliseconds step{0};
    std::int64_t attempts = 1;
    if (timeoutMs > 0) {
        step = getBlockedCallback() ? serialBlockedStep
                                    : std::chrono::milliseconds(static_cast<std::int64_t>(timeoutMs));
        if (step.count() > 0)
            attempts = static_cast<std::int64_t>(std::ceil(timeoutMs / double(step.count())));
    }
    m_readTimeout = step;

    std::uint8_t byte = 0;
    bool received = false;
    for (std::int64_t attempt = 0; attempt < attempts && !received; ++attempt) {
        try {
            received = readWithin(&byte, 1, step) == 1;
        } catch (const util::Exception&) {
            // A failed attempt counts as nothing received.
        }
        if (const BlockedCallback blocked = getBlockedCallback())
            blocked();
    }
    if (!received)
        throw TimeoutException();
    m_heldByte = byte;
    m_readTimeout = savedTimeout;
    return 1;
}

std::uint32_t SerialImpl::read(std::uint8_t* buffer, std::uint32_t length) {
    if (length == 0)
        return 0;
    std::fill_n(buffer, length, std::uint8_t{0});
    std::uint32_t delivered = 0;
    if (m_heldByte) {
        buffer[delivered++] = *std::exchange(m_heldByte, std::nullopt);
        if (delivered == length)
            return delivered;
    }
    requireOpen();
    return delivered + readWithin(buffer + delivered, length - delivered, m_readTimeout);
}

// The descriptor does not block: each transfer is tried first and waited for
// only when the device has nothing for it, so that data already there costs
// one system call.
std::uint32_t SerialImpl::readWithin(std::uint8_t* buffer, std::uint32_t length,
                                     std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::uint32_t received = 0;
    // A raw line without a minimum reads nothing as 0 bytes, not as an error;
    // nothing right after the device reported data means it hung up.
    bool reportedReady = false;
    while (received < length) {
        const ssize_t count = ::read(m_device, buffer + received, length - received);
        if (count > 0) {
            received += static_cast<std::uint32_t>(count);
            reportedReady = false;
            continue;
        }
        if (count == 0 && reportedReady)
            break;
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno != EAGAIN)
            raiseException();
        const int ready = serialPollUntil(m_device, POLLIN, deadline);
        if (ready < 0)
            raiseException();
        if (ready == 0)
            break;
        reportedReady = true;
    }
    return received;
}

std::uint32_t SerialImpl::write(const std::uint8_t* buffer, std::uint32_t length) {
    requireOpen();
    const auto deadline = std::chrono::steady_clock::now() + defaultPortWait;
    std::uint32_t taken = 0;
    while (taken < length) {
        const ssize_t count = ::write(m_device, buffer + taken, length - taken);
        if (count > 0) {
            taken += static_cast<std::uint32_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno != EAGAIN)
            raiseException();
        const int ready = serialPollUntil(m_device, POLLOUT, deadline);
        if (ready < 0)
            raiseException();
        if (ready == 0)
            break;
    }
    return taken;
}

bool SerialImpl::flush(const bool& receive, const bool& transmit) {
    if (!receive && !transmit)
        return true;
    requireOpen();
    const int queues = receive && transmit ? TCIOFLUSH : receive ? TCIFLUSH : TCOFLUSH;
    if (::ioctl(m_device, TCFLSH, queues) != 0)
        raiseException();
    return true;
}

} // namespace orvocom::com
