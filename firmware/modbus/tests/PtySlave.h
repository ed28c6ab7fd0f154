#pragma once

#include "testing/PseudoTerminal.h"
#include "vn/modbus/port.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

namespace modbus_testing {

// The host port: the slave, set up at slave address 1, on the controlling
// end of a pseudo-terminal, its silence timer on the host clock. A thread of
// its own plays the UART and timer interrupts and the main loop's eMBPoll,
// all in turn, so the slave needs no critical sections. The register map is
// the slave's own: touch modbusBuffer only while no PtySlave exists.
class PtySlave {
public:
    PtySlave();
    ~PtySlave();
    PtySlave(const PtySlave&) = delete;
    PtySlave& operator=(const PtySlave&) = delete;

    const std::string& deviceName() const { return pty_.devicePath(); }
    // Bytes the slave has put on the line so far.
    std::size_t bytesSent() const { return sent_; }

private:
    using Clock = std::chrono::steady_clock;

    void serve();

    static int8_t open(void* device, uint32_t baudRate, eMBParity parity, uint16_t silence_us);
    static void enable(void* device, bool receive, bool transmit);
    static void putByte(void* device, uint8_t byte);
    static uint8_t getByte(void* device);
    static void startTimer(void* device);
    static void stopTimer(void* device);
    static void noCriticalSection(void* device);

    static const vn_mb_portOps_t operations_;

    testing_support::PseudoTerminal pty_;
    vn_mb_port_t port_{&operations_, this};
    bool receiving_ = false;
    bool transmitting_ = false;
    std::uint8_t received_ = 0;
    std::chrono::microseconds silence_{0};
    std::optional<Clock::time_point> silenceEnd_;
    std::atomic<std::size_t> sent_{0};
    std::atomic<bool> listening_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace modbus_testing
