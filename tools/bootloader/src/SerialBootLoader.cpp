#include "trenvik/bootloader/SerialBootLoader.h"

#include "orvocom/com/ComException.h"

#include <QMutexLocker>
#include <algorithm>

namespace trenvik::bootloader {

namespace {

constexpr char bootLoaderProductName[] = "Trenvik Vesk";
// How many bridges findDevices lists at most.
constexpr std::uint32_t bootLoaderMaximumDevices = 128;
constexpr std::uint8_t bootLoaderSyncByte = 0x7F;
constexpr std::uint8_t bootLoaderResetPinMask = 0x01;
constexpr std::uint8_t bootLoaderBootPinMask = 0x02;
// Get Version's reply: ACK, version, two option bytes, ACK.
constexpr qsizetype bootLoaderVersionReplyLength = 5;
// Flash is written in whole 32-bit words; fill bytes are erased flash.
constexpr int bootLoaderWordSize = 4;
constexpr char bootLoaderFillByte = char(0xFF);

// The XOR of all bytes, the bootloader's check byte.
std::uint8_t bootLoaderChecksum(const QByteArray& bytes) {
    std::uint8_t sum = 0;
    for (char byte : bytes)
        sum ^= std::uint8_t(byte);
    return sum;
}

} // namespace

SerialBootLoader::SerialBootLoader(std::shared_ptr<orvocom::com::USBXpressBackend> backend, QObject* parent)
    : QObject(parent), m_backend(backend),
      m_port(bootLoaderProductName, NAME_MATCH_PREFIX, BAUD_115200, 0, DATA_BITS_8, FLOW_CONTROL_NONE,
             PARITY_EVEN, STOP_BITS_ONE, true, nullptr, std::move(backend)) {
    connect(&m_port, &orvocom::com::USBXpressThread::messageReceived, this,
            &SerialBootLoader::on_messageReceived, Qt::QueuedConnection);
}

SerialBootLoader::~SerialBootLoader() = default;

int SerialBootLoader::findDevices() {
    m_devices.assign(bootLoaderMaximumDevices, 0);
    try {
        m_devices.resize(m_port.getNumDevices(m_devices.data(), bootLoaderMaximumDevices));
    } catch (const orvocom::com::ComException&) {
        m_devices.clear();
    }
    return static_cast<int>(m_devices.size());
}

bool SerialBootLoader::openDevice(int index) {
    if (isConnected())
        return true;
    if (index < 0 || index >= static_cast<int>(m_devices.size()))
        return false;
    return openPort(static_cast<int>(m_devices[static_cast<std::size_t>(index)]));
}

bool SerialBootLoader::openDeviceNumber(int number) {
    if (isConnected())
        return true;
    if (number < 0 ||
        static_cast<std::uint32_t>(number) >= orvocom::com::USBXpressThread::getNumDevices(m_backend))
        return false;
    return openPort(number);
}

bool SerialBootLoader::openPort(int deviceNumber) {
    try {
        m_port.open(deviceNumber);
    } catch (const orvocom::com::ComException&) {
        return false;
    }
    return m_port.isConnected();
}

bool SerialBootLoader::isConnected() const {
    return m_port.isConnected();
}

void SerialBootLoader::closePort() {
    if (m_port.isConnected()) {
        try {
            m_port.close();
        } catch (const orvocom::com::ComException&) {
            // The device is gone either way; nothing is left to close.
        }
    }
    QMutexLocker lock(&m_mutex);
    m_awaiting = false;
    m_mode = ReplyAck;
    m_pending.clear();
    m_raw = true;
}

bool SerialBootLoader::setPin(std::uint8_t mask, bool high) {
    try {
        m_port.setGpioPins(mask, high ? GPIO_HIGH : GPIO_LOW);
    } catch (const orvocom::com::ComException&) {
        return false;
    }
    return true;
}

bool SerialBootLoader::setResetPin(bool high) {
    return setPin(bootLoaderResetPinMask, high);
}

bool SerialBootLoader::setBootPin(bool high) {
    return setPin(bootLoaderBootPinMask, high);
}

void SerialBootLoader::setRawMode(bool raw) {
    QMutexLocker lock(&m_mutex);
    m_raw = raw;
    m_awaiting = false;
    m_pending.clear();
}

bool SerialBootLoader::isRawMode() const {
    QMutexLocker lock(&m_mutex);
    return m_raw;
}

bool SerialBootLoader::sendRequest(const QByteArray& request, ReplyMode mode, int dataLength) {
    if (!m_port.isConnected())
        return false;
    {
        // Bytes that came before this request answer nothing it asks.
        QMutexLocker lock(&m_mutex);
        m_mode = mode;
        m_dataLength = dataLength;
        m_awaiting = true;
        m_pending.clear();
    }
    try {
        return m_port.write(request) == static_cast<std::uint32_t>(request.size());
    } catch (const orvocom::com::ComException&) {
        return false;
    }
}

bool SerialBootLoader::sendSync() {
    return sendRequest(QByteArray(1, char(bootLoaderSyncByte)), ReplyAck);
}

bool SerialBootLoader::sendCommand(std::uint8_t code) {
    QByteArray request;
    request.append(char(code)).append(char(code ^ 0xFF));
    return sendRequest(request, code == getVersionCommand ? ReplyVersion : ReplyAck);
}

bool SerialBootLoader::sendAddress(std::uint32_t address) {
    QByteArray request;
    for (int shift = 24; shift >= 0; shift -= 8)
        request.append(char((address >> shift) & 0xFF));
    request.append(char(bootLoaderChecksum(request)));
    return sendRequest(request, ReplyAck);
}

bool SerialBootLoader::sendReadCount(int count) {
    if (count < 1 || count > maximumBlockSize)
        return false;
    const auto encoded = std::uint8_t(count - 1);
    QByteArray request;
    request.append(char(encoded)).append(char(encoded ^ 0xFF));
    return sendRequest(request, ReplyData, count);
}

bool SerialBootLoader::sendData(const QByteArray& block) {
    // An empty block cannot be framed: its count byte would announce 256.
    if (block.isEmpty() || block.size() > maximumBlockSize)
        return false;
    const qsizetype padded =
        (block.size() + bootLoaderWordSize - 1) / bootLoaderWordSize * bootLoaderWordSize;
    QByteArray request;
    request.append(char(padded - 1));
    request.append(block);
    request.append(QByteArray(padded - block.size(), bootLoaderFillByte));
    request.append(char(bootLoaderChecksum(request)));
    return sendRequest(request, ReplyAck);
}

bool SerialBootLoader::sendGlobalErase() {
    QByteArray request;
    request.append(char(0xFF)).append(char(0x00));
    return sendRequest(request, ReplyAck);
}

void SerialBootLoader::on_messageReceived(QByteArray message) {
    bool raw = false;
    {
        QMutexLocker lock(&m_mutex);
        raw = m_raw;
        if (!raw) {
            // Nothing was asked: these bytes answer no request.
            if (!m_awaiting)
                return;
            m_pending.append(message);
        }
    }
    if (raw) {
        // The application's output is its own; it never answers a request.
        emit rawBlockReceived(message);
        return;
    }
    classifyPending();
}

void SerialBootLoader::classifyPending() {
    enum class Reply { Incomplete, Ack, Nack, Version, Data, Malformed, Ignored };
    Reply reply = Reply::Incomplete;
    QByteArray payload;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_awaiting || m_pending.isEmpty())
            return;
        const auto first = std::uint8_t(m_pending[0]);
        if (first == nack) {
            reply = Reply::Nack;
        } else if (first != ack) {
            reply = Reply::Ignored;
        } else if (m_mode == ReplyAck) {
            reply = Reply::Ack;
        } else if (m_mode == ReplyVersion) {
            if (m_pending.size() >= bootLoaderVersionReplyLength)
                reply = std::uint8_t(m_pending[bootLoaderVersionReplyLength - 1]) == ack ? Reply::Version
                                                                                         : Reply::Malformed;
        } else if (m_pending.size() > m_dataLength) {
            reply = Reply::Data;
        }
        if (reply == Reply::Incomplete)
            return;
        if (reply == Reply::Ignored) {
            // Not the start of a reply: what was gathered is dropped and the
            // request still waits.
            m_pending.clear();
            return;
        }
        payload = reply == Reply::Data ? m_pending.mid(1, m_dataLength)
                                       : m_pending.left(bootLoaderVersionReplyLength);
        // A reply is whole: bytes beyond it answer nothing.
        m_pending.clear();
        m_awaiting = false;
        m_mode = ReplyAck;
    }
    switch (reply) {
    case Reply::Ack:
        emit ackReceived();
        break;
    case Reply::Nack:
        emit nackReceived();
        break;
    case Reply::Version:
        emit versionReceived(std::uint8_t(payload[1]) >> 4, std::uint8_t(payload[1]) & 0x0F,
                             std::int8_t(payload[2]), std::int8_t(payload[3]));
        break;
    case Reply::Data:
        emit dataBlockReceived(payload);
        break;
    default:
        break;
    }
}

} // namespace trenvik::bootloader
