#pragma once

#include "orvocom/com/USBXpressBackend.h"

#include <filesystem>
#include <vector>

namespace orvocom::com {

// The bridges the kernel's cp210x driver serves: each is a terminal found
// through sysfs, with its product string from its USB device and its latch
// pins on the driver's GPIO chip. Devices are indexed in the order of their
// terminal numbers.
class USBXpressSystemBackend : public USBXpressBackend {
public:
    // The roots are "/sys" and "/dev" but for tests.
    USBXpressSystemBackend(std::filesystem::path sysfs, std::filesystem::path devices);

    bool deviceCount(std::uint32_t& count) override;
    std::unique_ptr<USBXpressBackendDevice> open(std::uint32_t index) override;
    // There is no vendor library; both versions are the kernel's, whose
    // driver serves the bridges.
    bool libraryVersion(std::uint32_t& high, std::uint32_t& low) override;
    bool driverVersion(std::uint32_t& high, std::uint32_t& low) override;

private:
    struct Bridge {
        std::string terminal;            // "ttyUSB0"
        std::filesystem::path usbDevice; // holds "product"
        std::filesystem::path interface; // holds the driver's "gpiochipN"
    };
    std::vector<Bridge> bridges() const;

    const std::filesystem::path m_sysfs;
    const std::filesystem::path m_devices;
};

} // namespace orvocom::com
