#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace orvocom::com {

// One opened bridge device, driven with the chip's own codes. Every call
// reports success; none throws.
class USBXpressBackendDevice {
public:
    virtual ~USBXpressBackendDevice() = default;

    virtual bool close() = 0;
    // Waits at most the read time-out for data; `count` is what arrived.
    virtual bool read(std::uint8_t* buffer, std::uint32_t length, std::uint32_t& count) = 0;
    // Fails when not all bytes were taken within the write time-out.
    virtual bool write(const std::uint8_t* buffer, std::uint32_t length, std::uint32_t& count) = 0;
    virtual bool purge(bool transmit, bool receive) = 0;
    virtual bool setBaudRate(std::uint32_t baud) = 0;
    // The chip's line-control word: word length in the upper byte, parity in
    // bits 4-7 (1 odd, 2 even), stop bits in bits 0-3 (2: two).
    virtual bool setLineControl(std::uint16_t word) = 0;
    // The chip's six flow-control codes: CTS, RTS, DTR, DSR, DCD, XON/XOFF.
    virtual bool setFlowControl(const std::array<std::uint8_t, 6>& codes) = 0;
    virtual bool readLatch(std::uint8_t& latch) = 0;
    // Only the pins in `mask` change, to their bit in `levels`.
    virtual bool writeLatch(std::uint8_t mask, std::uint8_t levels) = 0;
    // The device's USB product string (UTF-8).
    virtual bool productString(std::string& text) = 0;
    // A descriptor that polls readable when received data waits, so that a
    // reader can wait for data rather than poll for it; -1 when there is none.
    virtual int arrivalDescriptor() const { return -1; }
};

// The read and write time-outs in milliseconds, shared by every device of a
// backend.
struct USBXpressBackendTimeouts {
    std::atomic<std::uint32_t> read{0};
    std::atomic<std::uint32_t> write{0};
};

// Where bridge devices come from: the system's own, or simulated ones.
class USBXpressBackend {
public:
    virtual ~USBXpressBackend() = default;

    virtual bool deviceCount(std::uint32_t& count) = 0;
    // Null when the device with that index cannot be opened.
    virtual std::unique_ptr<USBXpressBackendDevice> open(std::uint32_t index) = 0;
    virtual bool setTimeouts(std::uint32_t readTimeout, std::uint32_t writeTimeout);
    virtual bool getTimeouts(std::uint32_t& readTimeout, std::uint32_t& writeTimeout);
    // Two version numbers each, in the upper and lower 16 bits of `high` and `low`.
    virtual bool libraryVersion(std::uint32_t& high, std::uint32_t& low) = 0;
    virtual bool driverVersion(std::uint32_t& high, std::uint32_t& low) = 0;

    // The bridges attached to this computer.
    static std::shared_ptr<USBXpressBackend> system();

protected:
    USBXpressBackendTimeouts m_timeouts;
};

} // namespace orvocom::com
