/*
 * Simulates USB bridges with pseudo-terminals, so that the port code talks to a real kernel
 * terminal. Each board keeps both ends of its pair; the backend opens the terminal end once more
 * by path and wraps that descriptor in a device, which asks the board whether an operation is to
 * fail before running it. Bytes and line settings pass through the kernel, while the latch,
 * product string, line control word and open state are the board's own, most of them guarded by
 * its mutex. Backend, device and the caller of addBoard share a board's ownership.
 */
#include "orvocom/com/USBXpressPtyBackend.h"

#include "USBXpressTtyBackendDevice.h"
#include "USBXpressTtyBackendTermios.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace orvocom::com {

namespace {

// Waits at most until `deadline` for `events` on the board's end.
// A passed deadline still looks once, so that what has arrived is seen.
bool usbXpressPtyAwait(int descriptor, short events, std::chrono::steady_clock::time_point deadline) {
    // Rounded up, so that a remainder of 0.4 ms waits 1 ms. Rounded down it would be 0, and the
    // callers' loops would spin until the deadline.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The clamp turns a passed deadline into 0, since a negative time-out makes poll wait for
    // ever. A hang-up or error without the wanted event gives false, and so does a signal that
    // interrupts the wait.
    pollfd entry{descriptor, events, 0};
    return poll(&entry, 1, static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX))) > 0 &&
           (entry.revents & events) != 0;
}

} // namespace

// A port's handle on a simulated bridge: the terminal does the line, the
// board holds the rest, and whatever the board refuses fails.
class USBXpressPtyBackendDevice : public USBXpressTtyBackendDevice {
public:
    // The base class works on the descriptor. Marking the board open makes the backend's open turn
    // down this board until the device is closed or destroyed.
    USBXpressPtyBackendDevice(int descriptor, const USBXpressBackendTimeouts& timeouts,
                              std::shared_ptr<USBXpressPtyBoard> board)
        : USBXpressTtyBackendDevice(descriptor, timeouts), m_board(std::move(board)) {
        m_board->setOpen(true);
    }
    // Frees the board of a device that was dropped without close, or whose close was refused.
    ~USBXpressPtyBackendDevice() override { m_board->setOpen(false); }
    USBXpressPtyBackendDevice(const USBXpressPtyBackendDevice&) = delete;
    USBXpressPtyBackendDevice& operator=(const USBXpressPtyBackendDevice&) = delete;

    bool close() override {
        // A refused close does not reach the terminal, and the board stays marked open as well.
        if (refuses(USBXpressPtyOperation::Close) || !USBXpressTtyBackendDevice::close())
            return false;
        m_board->setOpen(false);
        return true;
    }
    bool read(std::uint8_t* buffer, std::uint32_t length, std::uint32_t& count) override {
        // Cleared before the refusal is looked up, so that a refused read leaves no old count with
        // the caller.
        count = 0;
        return !refuses(USBXpressPtyOperation::Read) &&
               USBXpressTtyBackendDevice::read(buffer, length, count);
    }
    bool write(const std::uint8_t* buffer, std::uint32_t length, std::uint32_t& count) override {
        count = 0;
        return !refuses(USBXpressPtyOperation::Write) &&
               USBXpressTtyBackendDevice::write(buffer, length, count);
    }
    bool purge(bool transmit, bool receive) override {
        // The transmit flag comes first here, whereas the port's flush takes the receive flag
        // first.
        return !refuses(USBXpressPtyOperation::Purge) && USBXpressTtyBackendDevice::purge(transmit, receive);
    }
    bool setBaudRate(std::uint32_t baud) override {
        return !refuses(USBXpressPtyOperation::SetBaudRate) && USBXpressTtyBackendDevice::setBaudRate(baud);
    }
    bool setLineControl(std::uint16_t word) override {
        if (refuses(USBXpressPtyOperation::SetLineControl) ||
            !USBXpressTtyBackendDevice::setLineControl(word))
            return false;
        // Recorded after the terminal has accepted it, so that line() does not report a word that
        // failed.
        m_board->setLineControl(word);
        return true;
    }
    bool readLatch(std::uint8_t& latch) override {
        if (refuses(USBXpressPtyOperation::ReadLatch))
            return false;
        latch = m_board->latch();
        return true;
    }
    bool writeLatch(std::uint8_t mask, std::uint8_t levels) override {
        if (refuses(USBXpressPtyOperation::WriteLatch))
            return false;
        m_board->setLatch(mask, levels);
        return true;
    }
    bool productString(std::string& text) override {
        if (refuses(USBXpressPtyOperation::ProductString))
            return false;
        text = m_board->productString();
        return true;
    }

private:
    bool refuses(USBXpressPtyOperation operation) const { return m_board->refuses(operation); }

    // Keeps the board, and with it the terminal pair, alive for as long as the device exists, even
    // if the backend goes first.
    const std::shared_ptr<USBXpressPtyBoard> m_board;
};

USBXpressPtyBoard::USBXpressPtyBoard(std::string productString, std::uint8_t latch)
    : m_productString(std::move(productString)), m_latch(latch) {
    // openpty is given no buffer size, hence the room for the longest path.
    char name[PATH_MAX] = {};
    // The board holds the terminal end open too. On Linux, reads on the board's end would
    // otherwise fail once the port closes its handle, and the board could not serve the next
    // session.
    if (openpty(&m_board, &m_keepAlive, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    m_terminal = name;
    // Non-blocking, with the other flags kept, so that send and receive wait in poll, where their
    // deadline counts. A blocking write to a full terminal could outlast the limit.
    fcntl(m_board, F_SETFL, fcntl(m_board, F_GETFL) | O_NONBLOCK);
}

USBXpressPtyBoard::~USBXpressPtyBoard() {
    ::close(m_keepAlive);
    ::close(m_board);
}

std::uint8_t USBXpressPtyBoard::latch() const {
    std::lock_guard lock(m_mutex);
    return m_latch;
}

// Replaces the previous observer; an empty function ends the observation. It is called in
// whichever thread sets the latch.
void USBXpressPtyBoard::setLatchObserver(std::function<void(std::uint8_t latch)> observer) {
    std::lock_guard lock(m_mutex);
    m_latchObserver = std::move(observer);
}

// Changes the pins in the mask and keeps the others: latch 0101 with mask 0011 and levels 0010
// becomes 0110.
void USBXpressPtyBoard::setLatch(std::uint8_t mask, std::uint8_t levels) {
    std::function<void(std::uint8_t)> observer;
    std::uint8_t latch = 0;
    {
        std::lock_guard lock(m_mutex);
        m_latch = static_cast<std::uint8_t>((m_latch & ~mask) | (levels & mask));
        latch = m_latch;
        // Copied under the lock and called after it, so that an observer may ask the board without
        // meeting a mutex its own thread holds.
        observer = m_latchObserver;
    }
    if (observer)
        observer(latch);
}

void USBXpressPtyBoard::setLineControl(std::uint16_t word) {
    std::lock_guard lock(m_mutex);
    m_lineControl = word;
}

bool USBXpressPtyBoard::isOpen() const {
    std::lock_guard lock(m_mutex);
    return m_open;
}

void USBXpressPtyBoard::setOpen(bool open) {
    std::lock_guard lock(m_mutex);
    m_open = open;
}

// Refusals add up and stay for the board's lifetime; refusing an operation twice is the same as
// once.
void USBXpressPtyBoard::refuse(USBXpressPtyOperation operation) {
    std::lock_guard lock(m_mutex);
    m_refused.insert(operation);
}

bool USBXpressPtyBoard::refuses(USBXpressPtyOperation operation) const {
    std::lock_guard lock(m_mutex);
    return m_refused.count(operation) != 0;
}

// Repeats partial writes until all bytes are gone. A full terminal or a signal leads to a wait for
// room; another error or the deadline throws, and by then a part may have been sent.
void USBXpressPtyBoard::send(const std::vector<std::uint8_t>& bytes, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t taken = ::write(m_board, bytes.data() + sent, bytes.size() - sent);
        if (taken > 0)
            sent += static_cast<std::size_t>(taken);
        else if ((taken < 0 && errno != EAGAIN && errno != EINTR) ||
                 !usbXpressPtyAwait(m_board, POLLOUT, deadline))
            throw std::runtime_error("the simulated board could not send");
    }
}

// Returns early once `count` bytes are there. At the deadline it gives what has come, possibly
// nothing, instead of throwing, so the caller has to check the size.
std::vector<std::uint8_t> USBXpressPtyBoard::receive(std::size_t count, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<std::uint8_t> bytes(count);
    std::size_t got = 0;
    while (got < count && usbXpressPtyAwait(m_board, POLLIN, deadline)) {
        const ssize_t read = ::read(m_board, bytes.data() + got, count - got);
        if (read > 0)
            got += static_cast<std::size_t>(read);
    }
    // Cuts off the zeros that no byte has replaced.
    bytes.resize(got);
    return bytes;
}

USBXpressPtyLine USBXpressPtyBoard::line() const {
    // On the board's end the kernel answers with the port's terminal record.
    USBXpressKernelTermios settings{};
    if (ioctl(m_board, usbXpressGetTermios, &settings) != 0)
        throw std::runtime_error("the simulated board's line settings are unreadable");
    USBXpressPtyLine line;
    line.baud = settings.c_ospeed;
    {
        std::lock_guard lock(m_mutex);
        // The word the device last set, not derived from the terminal's record as the other fields
        // are.
        line.lineControl = m_lineControl;
    }
    line.stopBits = (settings.c_cflag & CSTOPB) ? 2 : 1;
    line.hardwareHandshake = (settings.c_cflag & CRTSCTS) != 0;
    // Counts as on only when both directions are.
    line.xonXoff = (settings.c_iflag & IXON) && (settings.c_iflag & IXOFF);
    return line;
}

// A board's index is its place in the order of adding. Boards are not removed, so an index stays
// valid.
std::shared_ptr<USBXpressPtyBoard> USBXpressPtyBackend::addBoard(std::string productString,
                                                                 std::uint8_t latch) {
    auto board = std::make_shared<USBXpressPtyBoard>(std::move(productString), latch);
    std::lock_guard lock(m_mutex);
    m_boards.push_back(board);
    return board;
}

void USBXpressPtyBackend::refuse(USBXpressPtyOperation operation) {
    std::lock_guard lock(m_mutex);
    m_refused.insert(operation);
}

bool USBXpressPtyBackend::refuses(USBXpressPtyOperation operation) const {
    std::lock_guard lock(m_mutex);
    return m_refused.count(operation) != 0;
}

// Looks into the set directly, because refuses() would lock the same mutex again. The count is
// filled in even when the call fails.
bool USBXpressPtyBackend::deviceCount(std::uint32_t& count) {
    std::lock_guard lock(m_mutex);
    count = static_cast<std::uint32_t>(m_boards.size());
    return m_refused.count(USBXpressPtyOperation::DeviceCount) == 0;
}

std::unique_ptr<USBXpressBackendDevice> USBXpressPtyBackend::open(std::uint32_t index) {
    std::shared_ptr<USBXpressPtyBoard> board;
    {
        std::lock_guard lock(m_mutex);
        if (index >= m_boards.size())
            return nullptr;
        // The shared pointer is copied out, so that the board is asked and its terminal opened
        // without holding the backend's mutex.
        board = m_boards[index];
    }
    if (board->refuses(USBXpressPtyOperation::Open) || board->isOpen())
        return nullptr;
    const int descriptor = USBXpressTtyBackendDevice::openTerminal(board->terminal());
    if (descriptor < 0)
        return nullptr;
    // The constructor marks the board open, so a terminal that failed to open above leaves the
    // board free.
    return std::make_unique<USBXpressPtyBackendDevice>(descriptor, m_timeouts, board);
}

bool USBXpressPtyBackend::setTimeouts(std::uint32_t readTimeout, std::uint32_t writeTimeout) {
    // A refusal skips the base class, so the earlier time-outs stay in force.
    return !refuses(USBXpressPtyOperation::SetTimeouts) &&
           USBXpressBackend::setTimeouts(readTimeout, writeTimeout);
}

bool USBXpressPtyBackend::getTimeouts(std::uint32_t& readTimeout, std::uint32_t& writeTimeout) {
    return !refuses(USBXpressPtyOperation::GetTimeouts) &&
           USBXpressBackend::getTimeouts(readTimeout, writeTimeout);
}

bool USBXpressPtyBackend::libraryVersion(std::uint32_t& high, std::uint32_t& low) {
    high = versionHigh;
    low = versionLow;
    return !refuses(USBXpressPtyOperation::LibraryVersion);
}

bool USBXpressPtyBackend::driverVersion(std::uint32_t& high, std::uint32_t& low) {
    high = versionHigh;
    low = versionLow;
    return !refuses(USBXpressPtyOperation::DriverVersion);
}

} // namespace orvocom::com
