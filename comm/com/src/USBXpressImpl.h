#pragma once

#include "orvocom/com/USBXpressBackend.h"
#include "orvocom/com/USBXpressSettings.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace orvocom::com {

// One bridge device, driven in the port's worker thread only: it finds the
// device by its product string, configures it and serves the requests. It
// never throws; what fails is recorded, and the request that ran takes the
// record with takeErrors.
class USBXpressImpl {
public:
    static constexpr std::uint32_t productStringSize = 1024;

    explicit USBXpressImpl(std::shared_ptr<USBXpressBackend> backend);
    ~USBXpressImpl();
    USBXpressImpl(const USBXpressImpl&) = delete;
    USBXpressImpl& operator=(const USBXpressImpl&) = delete;

    // Opens the device with that index, or with -1 the first one found, if
    // its product string matches the settings' name, and configures it.
    void open(int index, const USBXpressSettings& settings);
    void close();
    // May be asked from any thread.
    bool isConnected() const { return m_connected; }

    std::uint32_t read(std::uint8_t* buffer, std::uint32_t length);
    // The open device's descriptor that polls readable when data waits; -1
    // when closed or when the device has none.
    int arrivalDescriptor() const { return m_connected && m_device ? m_device->arrivalDescriptor() : -1; }
    void write(const std::vector<std::uint8_t>& bytes);
    std::uint32_t writtenCount() const { return m_written; }
    void flush(bool receive, bool transmit);

    // Rebuilds the list of device indices whose product string matches.
    void getNumDevicesMapped(const USBXpressSettings& settings);
    const std::vector<std::uint32_t>& mappedDevices() const { return m_mapped; }
    void getDeviceProductString(bool unicode);
    const std::array<std::uint8_t, productStringSize>& productString() const { return m_productString; }
    void getTimeouts();
    std::uint32_t readTimeout() const { return m_readTimeout; }
    std::uint32_t writeTimeout() const { return m_writeTimeout; }
    void getGpioPins();
    std::uint8_t latch() const { return m_latch; }
    void setGpioPins(int mask, int value);

    // What failed since the last call, oldest first.
    std::vector<std::string> takeErrors();

private:
    bool matches(USBXpressBackendDevice& device) const;
    std::unique_ptr<USBXpressBackendDevice> openMatching(std::uint32_t index) const;
    void search();
    void configure();
    std::uint32_t baudRate() const;
    std::uint16_t lineControl() const;
    // Calls `operation` on the open device; false without one.
    template <typename Operation> bool withDevice(Operation operation);
    void closeOnError(const std::string& message);
    void writeError(const std::string& message);

    const std::shared_ptr<USBXpressBackend> m_backend;
    USBXpressSettings m_settings;
    std::unique_ptr<USBXpressBackendDevice> m_device;
    int m_openedIndex = -1;
    std::atomic<bool> m_connected{false};
    std::vector<std::uint32_t> m_mapped;
    std::uint32_t m_written = 0;
    std::array<std::uint8_t, productStringSize> m_productString{};
    std::uint32_t m_readTimeout = 0;
    std::uint32_t m_writeTimeout = 0;
    std::uint8_t m_latch = 0;
    std::vector<std::string> m_errors;
};

} // namespace orvocom::com
