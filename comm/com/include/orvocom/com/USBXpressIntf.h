#pragma once

#include <cstdint>

// How a bridge's USB product string is matched against the port's name;
// any value but the prefix one asks for the whole string.
enum nameMatchingMode_t : int { NAME_MATCH_EXACT = 0, NAME_MATCH_PREFIX = 1 };
// The level the selected latch pins are driven to; any value but high is low.
enum gpioValue_t : int { GPIO_LOW = 0, GPIO_HIGH = 1 };

namespace orvocom::com {

// What a USB-to-UART bridge port offers beyond a serial line: choosing the
// device by its product string, the device's identity and its latch pins.
class USBXpressIntf {
public:
    // Fills `devices` with at most `maximum` indices of the attached bridges
    // whose product string matches the port's name; how many it filled.
    virtual std::uint32_t getNumDevices(std::uint32_t* devices, std::uint32_t maximum) = 0;
    // Opens the bridge with that index if its product string matches (-1:
    // the first that matches).
    virtual void open(int index) = 0;
    virtual nameMatchingMode_t getNameMatchingMode() const = 0;
    virtual void setNameMatchingMode(const nameMatchingMode_t& mode) = 0;
    // Copies the open device's product string, ASCII or (with `unicode`)
    // UTF-16, into `buffer` (at most `size` bytes).
    virtual void getDeviceProductString(std::uint8_t* buffer, std::uint32_t size, bool unicode) = 0;
    // The read and write time-outs in milliseconds.
    virtual void getTimeouts(std::uint32_t* readTimeout, std::uint32_t* writeTimeout) = 0;
    virtual void setTimeouts(std::uint32_t readTimeout, std::uint32_t writeTimeout) = 0;
    virtual std::uint8_t getGpioPins() = 0;
    // Drives the latch pins in `mask` high or low; the others keep their level.
    virtual void setGpioPins(std::uint8_t mask, gpioValue_t value) = 0;

protected:
    ~USBXpressIntf() = default;
};

} // namespace orvocom::com
