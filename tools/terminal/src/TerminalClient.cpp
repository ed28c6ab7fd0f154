/*
 * Finds a board among the attached bridges, keeps it open and moves bytes between it and the
 * client's signals. Opening a board starts a timer, and each tick first asks whether bytes wait
 * and then reads at most one chunk. An owned device pointer marks the open state, and the reading,
 * writing and reset methods do nothing without it.
 */
#include "lumbrelveskprotocol/com/TerminalClient.h"

#include <QThread>
#include <poll.h>
#include <string>

namespace lumbrelveskprotocol::com {

namespace {

const std::string terminalBoardName = "Trenvik Vesk";

// The product string only has to begin with the name, in the same case, so a suffix such as an
// identifier in braces is accepted. A string that cannot be read counts as no board.
bool terminalIsBoard(orvocom::com::USBXpressBackendDevice& device) {
    std::string product;
    if (!device.productString(product))
        product.clear();
    return product.rfind(terminalBoardName, 0) == 0;
}

// Whether received bytes wait, so that a poll never blocks the GUI for the
// read time-out. A device that cannot tell is read as it is.
bool terminalDataWaits(const orvocom::com::USBXpressBackendDevice& device) {
    const int descriptor = device.arrivalDescriptor();
    if (descriptor < 0)
        return true;
    // The zero time-out makes poll() return at once. An error, reported as -1, counts as nothing
    // waiting.
    pollfd waiting{descriptor, POLLIN, 0};
    return ::poll(&waiting, 1, 0) > 0;
}

} // namespace

TerminalClient::TerminalClient(QObject* parent, std::shared_ptr<orvocom::com::USBXpressBackend> backend)
    : QObject(parent), m_backend(std::move(backend)), m_readTimer(this) {
    // The timer is only prepared here; open() starts it and close() stops it.
    m_readTimer.setInterval(1);
    m_readTimer.setSingleShot(false);
    connect(&m_readTimer, &QTimer::timeout, this, &TerminalClient::on_readTimer_timeout);
}

TerminalClient::~TerminalClient() {
    close();
}

bool TerminalClient::open() {
    if (m_device)
        return true;
    std::uint32_t count = 0;
    if (!m_backend->deviceCount(count) || count == 0)
        return false;
    // A product string can only be read from an opened device, so each candidate is opened in turn
    // and closed again if it is something else. The search ends at the first board.
    for (std::uint32_t index = 0; index < count && !m_device; ++index) {
        std::unique_ptr<orvocom::com::USBXpressBackendDevice> device = m_backend->open(index);
        if (!device)
            continue;
        if (terminalIsBoard(*device)) {
            m_device = std::move(device);
            m_deviceIndex = int(index);
        } else {
            device->close();
        }
    }
    if (!m_device)
        return false;
    // The time-outs are set on the backend and not on the device. If one of the three steps fails,
    // the device is released directly rather than through close(), so closed() is not emitted for
    // a board that was never reported open.
    if (!m_device->setBaudRate(baudRate) || !m_device->setLineControl(lineControl) ||
        !m_backend->setTimeouts(readTimeoutMilliseconds, 0xFFFFFFFF)) {
        m_device->close();
        m_device.reset();
        return false;
    }
    m_readTimer.start();
    return true;
}

void TerminalClient::close() {
    if (!m_device)
        return;
    // The state is cleared before the signal, so a slot on closed() already sees isOpen() as
    // false. The window needs this to look for boards again. A second close() returns early and
    // emits nothing.
    m_readTimer.stop();
    m_device->close();
    m_device.reset();
    m_deviceIndex = -1;
    emit closed();
}

void TerminalClient::on_readTimer_timeout() {
    if (!m_device || !terminalDataWaits(*m_device))
        return;
    // The buffer is left uninitialised because the read fills it; truncate() then cuts it to the
    // bytes that arrived. A failed or empty read emits nothing.
    QByteArray chunk(readLength, Qt::Uninitialized);
    std::uint32_t count = 0;
    if (!m_device->read(reinterpret_cast<std::uint8_t*>(chunk.data()), readLength, count) || count == 0)
        return;
    chunk.truncate(qsizetype(count));
    emit messageReceived(chunk);
}

bool TerminalClient::write(const QByteArray& data) {
    if (!m_device)
        return false;
    std::uint32_t written = 0;
    return m_device->write(reinterpret_cast<const std::uint8_t*>(data.constData()),
                           std::uint32_t(data.size()), written);
}

bool TerminalClient::reset() {
    // The first argument selects the pin and the second gives its level. If pulling it low fails,
    // the method returns without the pause.
    if (!m_device || !m_device->writeLatch(resetPin, 0))
        return false;
    // This blocks the calling thread, so the GUI stands still for the length of the pulse.
    QThread::msleep(10);
    return m_device->writeLatch(resetPin, resetPin);
}

bool TerminalClient::isDeviceAvailable() const {
    // There is no bus description to search on this system: the product
    // strings tell.
    std::uint32_t count = 0;
    if (!m_backend->deviceCount(count))
        count = 0;
    int boards = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        // The open board is counted by its index, without opening it a second time. The other
        // devices are opened briefly to read their names.
        if (m_device && int(index) == m_deviceIndex) {
            ++boards;
            continue;
        }
        std::unique_ptr<orvocom::com::USBXpressBackendDevice> device = m_backend->open(index);
        if (!device)
            continue;
        if (terminalIsBoard(*device))
            ++boards;
        device->close();
    }
    return boards > 0;
}

} // namespace lumbrelveskprotocol::com
