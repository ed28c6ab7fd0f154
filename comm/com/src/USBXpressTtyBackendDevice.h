#pragma once

#include "orvocom/com/USBXpressBackend.h"

#include <filesystem>

namespace orvocom::com {

// A bridge device reached through a terminal device: the line settings go to
// the terminal, the latch and the product string are the subclass's.
class USBXpressTtyBackendDevice : public USBXpressBackendDevice {
public:
    // The open terminal in raw mode, or -1 (errno set) when it cannot be
    // opened for exclusive use.
    static int openTerminal(const std::filesystem::path& path);

    USBXpressTtyBackendDevice(int descriptor, const USBXpressBackendTimeouts& timeouts);
    ~USBXpressTtyBackendDevice() override;
    USBXpressTtyBackendDevice(const USBXpressTtyBackendDevice&) = delete;
    USBXpressTtyBackendDevice& operator=(const USBXpressTtyBackendDevice&) = delete;

    bool close() override;
    bool read(std::uint8_t* buffer, std::uint32_t length, std::uint32_t& count) override;
    bool write(const std::uint8_t* buffer, std::uint32_t length, std::uint32_t& count) override;
    bool purge(bool transmit, bool receive) override;
    bool setBaudRate(std::uint32_t baud) override;
    bool setLineControl(std::uint16_t word) override;
    bool setFlowControl(const std::array<std::uint8_t, 6>& codes) override;
    int arrivalDescriptor() const override { return m_descriptor; }

private:
    int m_descriptor;
    const USBXpressBackendTimeouts& m_timeouts;
};

} // namespace orvocom::com
