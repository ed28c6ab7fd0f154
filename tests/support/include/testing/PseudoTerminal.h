#pragma once

// A pseudo-terminal pair for tests of serial links: the code under test opens
// the device end by its path (or speaks through either end's descriptor), the
// test plays the peer on the other end. The definitions live in a source of
// their own: they need <termios.h>, which the serial port's tests, on the
// kernel's own terminal records, must not see.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class PseudoTerminal {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Both ends open, the device end raw (no echo, no line editing) before
    // any peer sets the line up. The test keeps the device end open too, so
    // that the pair never hangs up between the sessions of the code under
    // test.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& devicePath() const { return m_devicePath; }
    int controller() const { return m_controller; }
    // The test's own descriptor of the device end, for reading its settings back.
    int device() const { return m_device; }

    void writeOnController(const Bytes& bytes) const;
    void writeOnDevice(const Bytes& bytes) const;
    // What arrived on that end: up to `count` bytes, as many as came within `limit`.
    Bytes readOnController(std::size_t count, std::chrono::milliseconds limit) const;
    Bytes readOnDevice(std::size_t count, std::chrono::milliseconds limit) const;

    // Waits (at most 5 s) until `count` bytes wait on the device end to be read.
    void awaitPendingOnDevice(int count) const;
    // How many descriptors of this process refer to the device end.
    int descriptorsOnDevice() const;

private:
    int m_controller = -1;
    int m_device = -1;
    std::string m_devicePath;
};

} // namespace testing_support
