#pragma once

#include <cstdint>

namespace orvocom::com {

// What is called while a port's select waits, after every step of the wait,
// so that a caller can keep a user interface alive; may be null.
using BlockedCallback = void (*)();

// The byte-stream operations every port offers, whatever carries the bytes.
// Not deleted through: the facade and the implementation add the destructor.
class ComIntf {
public:
    // Acquires the channel and applies the port's settings; afterwards the
    // port is connected. Throws ComException when it cannot.
    virtual void open() = 0;
    // Releases the channel; on a closed port it does nothing.
    virtual void close() = 0;
    virtual bool isConnected() const = 0;
    // Waits until received data can be read: a positive count when it can,
    // TimeoutException when nothing arrived within `timeout` seconds.
    virtual std::uint32_t select(const bool& read, const bool& write, double timeout) = 0;
    // Copies up to `length` received bytes into `buffer`; how many it copied.
    virtual std::uint32_t read(std::uint8_t* buffer, std::uint32_t length) = 0;
    // Sends the bytes; how many the port took.
    virtual std::uint32_t write(const std::uint8_t* buffer, std::uint32_t length) = 0;
    // Discards pending received and/or pending transmitted data of the device.
    virtual bool flush(const bool& receive, const bool& transmit) = 0;
    // The port's name for messages and for matching ("/dev/ttyUSB0",
    // "127.0.0.1:502 [TCP]").
    virtual const char* getName() const = 0;

protected:
    ~ComIntf() = default;
};

} // namespace orvocom::com
