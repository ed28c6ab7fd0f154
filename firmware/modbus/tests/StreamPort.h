#pragma once

#include "Frames.h"
#include "vn/modbus/port.h"

#include <cstdint>

namespace modbus_testing {

// A port without a line: the test delivers bytes as the UART interrupt would,
// lets the line fall silent as the timer interrupt would, and runs the main
// loop's poll; it sees what the slave sends and how it set the port up.
class StreamPort {
public:
    const vn_mb_port_t* port() const { return &port_; }

    // Each byte is reported as received, one after another.
    void receive(const Bytes& bytes);
    // The running silence timer runs out; nothing happens when it is stopped.
    void silence();
    // eMBPoll, then the transmitter takes bytes until it is switched off.
    void poll();
    // What the slave has sent since the last call.
    Bytes takeSent();
    // A whole request: its bytes, the silence after them and a poll.
    Bytes exchange(const Bytes& frame);

    bool timerRunning() const { return timerRunning_; }
    std::uint32_t baudRate() const { return baudRate_; }
    eMBParity parity() const { return parity_; }
    std::uint16_t silence_us() const { return silence_us_; }

private:
    static int8_t open(void* device, uint32_t baudRate, eMBParity parity, uint16_t silence_us);
    static void enable(void* device, bool receive, bool transmit);
    static void putByte(void* device, uint8_t byte);
    static uint8_t getByte(void* device);
    static void startTimer(void* device);
    static void stopTimer(void* device);
    static void noCriticalSection(void* device);

    static const vn_mb_portOps_t operations_;

    vn_mb_port_t port_{&operations_, this};
    bool receiving_ = false;
    bool transmitting_ = false;
    bool timerRunning_ = false;
    std::uint8_t received_ = 0;
    std::uint32_t baudRate_ = 0;
    eMBParity parity_ = MB_PAR_NONE;
    std::uint16_t silence_us_ = 0;
    Bytes sent_;
};

} // namespace modbus_testing
