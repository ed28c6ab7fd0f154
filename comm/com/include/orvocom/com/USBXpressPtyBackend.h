#pragma once

#include "orvocom/com/USBXpressBackend.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

namespace orvocom::com {

// What a simulated bridge or its backend can be told to refuse.
enum class USBXpressPtyOperation {
    DeviceCount,
    SetTimeouts,
    GetTimeouts,
    LibraryVersion,
    DriverVersion,
    Open,
    Close,
    Read,
    Write,
    Purge,
    SetBaudRate,
    SetLineControl,
    ReadLatch,
    WriteLatch,
    ProductString
};

// The line settings of a simulated bridge: what the kernel holds for its
// terminal, and the line-control word the port last gave (a pseudo-terminal
// keeps neither word length nor parity).
struct USBXpressPtyLine {
    std::uint32_t baud = 0;
    std::uint16_t lineControl = 0;
    unsigned stopBits = 0;
    bool hardwareHandshake = false;
    bool xonXoff = false;
};

// A simulated bridge: a pseudo-terminal whose near end the port opens and
// whose far end stands for the board. The product string and the latch pins
// are held in memory.
class USBXpressPtyBoard {
public:
    USBXpressPtyBoard(std::string productString, std::uint8_t latch);
    ~USBXpressPtyBoard();
    USBXpressPtyBoard(const USBXpressPtyBoard&) = delete;
    USBXpressPtyBoard& operator=(const USBXpressPtyBoard&) = delete;

    const std::string& productString() const { return m_productString; }
    const std::filesystem::path& terminal() const { return m_terminal; }
    std::uint8_t latch() const;
    // Told the latch after every write of it (in the writing thread), so that
    // a simulated board sees each pin change, however close the next one.
    void setLatchObserver(std::function<void(std::uint8_t latch)> observer);
    // Whether a port holds the device open.
    bool isOpen() const;
    // From now on the operation fails on this device.
    void refuse(USBXpressPtyOperation operation);
    bool refuses(USBXpressPtyOperation operation) const;

    // The board's side of the line. `send` throws when the bytes are not
    // taken within the limit; `receive` returns what came within it.
    void send(const std::vector<std::uint8_t>& bytes,
              std::chrono::milliseconds limit = std::chrono::seconds(10));
    std::vector<std::uint8_t> receive(std::size_t count, std::chrono::milliseconds limit);
    USBXpressPtyLine line() const;

private:
    friend class USBXpressPtyBackendDevice;
    void setLatch(std::uint8_t mask, std::uint8_t levels);
    void setLineControl(std::uint16_t word);
    void setOpen(bool open);

    const std::string m_productString;
    std::filesystem::path m_terminal;
    int m_board = -1;
    int m_keepAlive = -1; // keeps the line up while no port holds it
    mutable std::mutex m_mutex;
    std::uint8_t m_latch;
    std::function<void(std::uint8_t)> m_latchObserver;
    std::uint16_t m_lineControl = 0;
    bool m_open = false;
    std::set<USBXpressPtyOperation> m_refused;
};

// Simulated bridges for tests, indexed in the order they were added.
class USBXpressPtyBackend : public USBXpressBackend {
public:
    // The version words the simulated library and driver report.
    static constexpr std::uint32_t versionHigh = 0x12345678;
    static constexpr std::uint32_t versionLow = 0x9ABCDEF0;

    std::shared_ptr<USBXpressPtyBoard> addBoard(std::string productString, std::uint8_t latch = 0xFF);
    // From now on the backend-wide operation fails.
    void refuse(USBXpressPtyOperation operation);

    bool deviceCount(std::uint32_t& count) override;
    std::unique_ptr<USBXpressBackendDevice> open(std::uint32_t index) override;
    bool setTimeouts(std::uint32_t readTimeout, std::uint32_t writeTimeout) override;
    bool getTimeouts(std::uint32_t& readTimeout, std::uint32_t& writeTimeout) override;
    bool libraryVersion(std::uint32_t& high, std::uint32_t& low) override;
    bool driverVersion(std::uint32_t& high, std::uint32_t& low) override;

private:
    bool refuses(USBXpressPtyOperation operation) const;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<USBXpressPtyBoard>> m_boards;
    std::set<USBXpressPtyOperation> m_refused;
};

} // namespace orvocom::com
