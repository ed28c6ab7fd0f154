/*
 * Runs a USBXpress bridge through a backend: it finds a device by index or product name,
 * configures the line, then transfers data and switches pins. Each open ends in configure, which
 * either leaves the port connected or queues an error. Failures are not thrown; they collect in
 * m_errors until takeErrors fetches them, and most of them also close the port. Results such as
 * the written count, the mapped indices and the latch stay in members. m_device, m_openedIndex and
 * m_connected describe the connection and have to change together.
 */
#include "USBXpressImpl.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <utility>

namespace orvocom::com {

namespace {

// The bridge's rates for the line-speed settings; the custom one has its own.
constexpr std::uint32_t usbXpressRates[] = {300,   300,   600,   1200,  2400,   4800,   9600,
                                            14400, 19200, 38400, 57600, 115200, 128000, 256000};
constexpr std::uint32_t usbXpressFallbackRate = 19200;
// The library-wide time-outs the port always runs with (milliseconds).
constexpr std::uint32_t usbXpressReadTimeout = 20;
constexpr std::uint32_t usbXpressWriteTimeout = 100;

} // namespace

USBXpressImpl::USBXpressImpl(std::shared_ptr<USBXpressBackend> backend) : m_backend(std::move(backend)) {}

USBXpressImpl::~USBXpressImpl() {
    // A message queued by this close is lost with the object.
    close();
}

// Gives false without a device as well as on a failed operation, so callers handle both in one
// branch.
template <typename Operation> bool USBXpressImpl::withDevice(Operation operation) {
    return m_device && operation(*m_device);
}

void USBXpressImpl::writeError(const std::string& message) {
    m_errors.push_back(message);
}

std::vector<std::string> USBXpressImpl::takeErrors() {
    // Hands the messages over and leaves the list empty, so that none is reported twice.
    return std::exchange(m_errors, {});
}

void USBXpressImpl::closeOnError(const std::string& message) {
    // Closing first puts a possible close failure ahead of the message that caused it.
    close();
    writeError(message);
}

void USBXpressImpl::close() {
    if (!m_connected)
        return;
    if (m_device) {
        if (!m_device->close()) {
            writeError("Could not close device.");
            // The handle and the connected state are kept when the device refuses, so a later
            // close can try again.
            return;
        }
        m_openedIndex = -1;
        m_device.reset();
    }
    m_connected = false;
}

bool USBXpressImpl::matches(USBXpressBackendDevice& device) const {
    const std::string& name = m_settings.name;
    if (name.empty())
        return true;
    std::string product;
    // A device that cannot tell its product string does not match a given name.
    if (!device.productString(product))
        return false;
    if (m_settings.nameMatchingMode == NAME_MATCH_PREFIX)
        return product.compare(0, name.size(), name) == 0;
    return product == name;
}

// Null means that the device could not be opened or did not match. The product string is read from
// an open device, so a mismatch has to be closed again here.
std::unique_ptr<USBXpressBackendDevice> USBXpressImpl::openMatching(std::uint32_t index) const {
    std::unique_ptr<USBXpressBackendDevice> device = m_backend->open(index);
    if (device && !matches(*device)) {
        device->close();
        device.reset();
    }
    return device;
}

void USBXpressImpl::search() {
    std::uint32_t count = 0;
    if (!m_backend->deviceCount(count) || count == 0) {
        closeOnError("No USBXpress device was found.");
        return;
    }
    // The first match wins. Devices that fail to open are passed over without an error.
    for (std::uint32_t index = 0; index < count && !m_device; ++index) {
        m_device = openMatching(index);
        if (m_device)
            m_openedIndex = static_cast<int>(index);
    }
    // Also called when nothing matched, as configure reports the missing device.
    configure();
}

void USBXpressImpl::open(int index, const USBXpressSettings& settings) {
    if (m_connected)
        return;
    // Stored before the device is tried, because matches reads the name and its mode from
    // m_settings.
    m_settings = settings;
    if (index < 0) {
        search();
        return;
    }
    m_device = openMatching(static_cast<std::uint32_t>(index));
    if (m_device)
        m_openedIndex = index;
    configure();
}

std::uint32_t USBXpressImpl::baudRate() const {
    const int setting = m_settings.baudRate;
    // The setting itself is the table index: 7 gives 14400. The lower bound matters because the
    // value is signed.
    if (setting >= 0 && setting < static_cast<int>(std::size(usbXpressRates)))
        return usbXpressRates[setting];
    // A custom rate of zero falls through to 19200, as does a setting outside the table.
    if (setting == BAUD_CUSTOM && m_settings.customBaudRate > 0)
        return m_settings.customBaudRate;
    return usbXpressFallbackRate;
}

// Packs the line format into one word, data bits in the high byte and parity and stop bits in the
// low. Seven data bits with even parity and two stop bits give 0x0700 + 0x20 + 0x02 = 0x0722.
// Other parity or stop settings add nothing, and an unlisted data size counts as eight.
std::uint16_t USBXpressImpl::lineControl() const {
    std::uint16_t word;
    switch (m_settings.dataBits) {
    case DATA_BITS_5:
        word = 0x0500;
        break;
    case DATA_BITS_6:
        word = 0x0600;
        break;
    case DATA_BITS_7:
        word = 0x0700;
        break;
    default:
        word = 0x0800;
        break;
    }
    if (m_settings.parityMode == PARITY_EVEN)
        word |= 0x20;
    else if (m_settings.parityMode == PARITY_ODD)
        word |= 0x10;
    if (m_settings.stopBits == STOP_BITS_TWO)
        word |= 0x02;
    return word;
}

void USBXpressImpl::configure() {
    if (!m_backend->setTimeouts(usbXpressReadTimeout, usbXpressWriteTimeout)) {
        closeOnError("USBXpress setTimeouts failed.");
        // m_connected is still false, so the close inside closeOnError did nothing and the device
        // has to be closed here.
        if (m_device)
            m_device->close();
        m_device.reset();
        m_openedIndex = -1;
    }
    if (!m_device) {
        closeOnError("Target device \"" + m_settings.name + "\" could not be found.");
        return;
    }
    // Set before the flush, which returns at once on an unconnected port. It also lets
    // closeOnError really close the device if a later step fails.
    m_connected = true;
    flush(true, true);
    if (!withDevice([this](USBXpressBackendDevice& device) { return device.setBaudRate(baudRate()); })) {
        closeOnError("Could not set baud rate.");
        return;
    }
    if (!withDevice(
            [this](USBXpressBackendDevice& device) { return device.setLineControl(lineControl()); })) {
        closeOnError("Could not set line control settings.");
        return;
    }
    // Stays all zero for a flow control other than hardware or software.
    std::array<std::uint8_t, 6> codes{};
    if (m_settings.flowControl == FLOW_CONTROL_HARDWARE)
        codes = {0, 2, 2, 0, 0, 0};
    else if (m_settings.flowControl == FLOW_CONTROL_SOFTWARE)
        codes = {0, 0, 0, 0, 0, 1};
    // The chip keeps its flow control when it refuses these; the line works.
    withDevice([&codes](USBXpressBackendDevice& device) { return device.setFlowControl(codes); });
}

std::uint32_t USBXpressImpl::read(std::uint8_t* buffer, std::uint32_t length) {
    if (!m_connected)
        return 0;
    std::fill(buffer, buffer + length, std::uint8_t{0});
    std::uint32_t count = 0;
    // A failed read yields 0 bytes and leaves the port open, unlike a failed write, which closes
    // it.
    if (!withDevice([&](USBXpressBackendDevice& device) { return device.read(buffer, length, count); }))
        return 0;
    // Keeps the result within the buffer whatever count the device reports.
    return std::min(count, length);
}

void USBXpressImpl::write(const std::vector<std::uint8_t>& bytes) {
    // Reset first, so that a write on a closed port does not leave the count of an earlier one.
    m_written = 0;
    if (!m_connected)
        return;
    const auto length = static_cast<std::uint32_t>(bytes.size());
    if (!withDevice(
            [&](USBXpressBackendDevice& device) { return device.write(bytes.data(), length, m_written); }))
        closeOnError("USBXpress write failed.");
}

void USBXpressImpl::flush(bool receive, bool transmit) {
    if (!m_connected || (!receive && !transmit))
        return;
    const char* failure = receive && transmit ? "Could not flush buffers."
                          : receive           ? "Could not flush RX buffer."
                                              : "Could not flush TX buffer.";
    // purge takes transmit before receive, the reverse of this method's own order.
    if (!withDevice([&](USBXpressBackendDevice& device) { return device.purge(transmit, receive); }))
        closeOnError(failure);
}

void USBXpressImpl::getNumDevicesMapped(const USBXpressSettings& settings) {
    m_mapped.clear();
    // Replaces the port's settings even while it is open, since matches reads them from there.
    m_settings = settings;
    std::uint32_t count = 0;
    if (!m_backend->deviceCount(count) || count == 0)
        return;
    for (std::uint32_t index = 0; index < count; ++index) {
        // With device 1 open and three present, 0 and 2 are opened briefly for the check, while 1
        // is asked through the existing handle.
        if (static_cast<int>(index) == m_openedIndex) {
            // The open device answers through the port's own handle.
            if (withDevice([this](USBXpressBackendDevice& device) { return matches(device); }))
                m_mapped.push_back(index);
            continue;
        }
        if (std::unique_ptr<USBXpressBackendDevice> device = openMatching(index)) {
            m_mapped.push_back(index);
            device->close();
        }
    }
}

void USBXpressImpl::getDeviceProductString(bool unicode) {
    if (!m_connected)
        return;
    std::string product;
    if (!withDevice([&product](USBXpressBackendDevice& device) { return device.productString(product); })) {
        closeOnError("USBXpress GetDeviceProductString failed.");
        return;
    }
    // Always terminated: the last character's place stays zero.
    m_productString.fill(0);
    if (unicode) {
        const QString text = QString::fromStdString(product);
        // One 16-bit unit is held back for the terminator: a buffer of 256 bytes would take at
        // most 127 units.
        const auto units = std::min<std::size_t>(text.size(), productStringSize / 2 - 1);
        for (std::size_t unit = 0; unit < units; ++unit) {
            const char16_t character = text.at(static_cast<qsizetype>(unit)).unicode();
            // Low byte first, so the letter A (U+0041) is stored as 0x41, 0x00.
            m_productString[2 * unit] = static_cast<std::uint8_t>(character & 0xFF);
            m_productString[2 * unit + 1] = static_cast<std::uint8_t>(character >> 8);
        }
    } else {
        std::memcpy(m_productString.data(), product.data(),
                    std::min<std::size_t>(product.size(), productStringSize - 1));
    }
}

void USBXpressImpl::getTimeouts() {
    m_readTimeout = 0;
    m_writeTimeout = 0;
    // Needs no connection, as the time-outs belong to the backend. A failure still closes an open
    // port.
    if (!m_backend->getTimeouts(m_readTimeout, m_writeTimeout))
        closeOnError("USBXpress GetTimeouts failed.");
}

void USBXpressImpl::getGpioPins() {
    if (!m_connected)
        return;
    if (!withDevice([this](USBXpressBackendDevice& device) { return device.readLatch(m_latch); }))
        closeOnError("USBXpress read latch failed.");
}

void USBXpressImpl::setGpioPins(int mask, int value) {
    if (!m_connected)
        return;
    const auto pins = static_cast<std::uint8_t>(mask);
    // Only the pins in the mask are given a level. Mask 0x05 with GPIO_HIGH passes 0x05 and 0x05;
    // with another value it passes 0x05 and 0.
    const std::uint8_t levels = value == GPIO_HIGH ? pins : 0;
    if (!withDevice([&](USBXpressBackendDevice& device) { return device.writeLatch(pins, levels); }))
        closeOnError("USBXpress write latch failed.");
}

} // namespace orvocom::com
