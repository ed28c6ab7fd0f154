#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvocom::com {

// A serial device as the kernel describes it below /sys/class/tty.
struct SerialDevice {
    // The name a port opens it by: "/dev/ttyUSB0".
    std::string port;
    // "USB\VID_10C4&PID_EA60", followed by "\" and the serial number when the
    // device has one; empty for a device not on USB.
    std::string identifier;
    // The USB product string; empty for a device without one.
    std::string description;
};

// The serial devices present on the system whose tree starts at `root`
// ("/" but in tests), in name order. Reads the kernel's files only: no
// device is opened.
std::vector<SerialDevice> presentSerialDevices(const std::filesystem::path& root);

// The pseudo-terminals' slave devices ("/dev/pts/3"), in name order.
std::vector<std::string> pseudoTerminals(const std::filesystem::path& root);

// Whether a program holds a lock on the port's device (as an open port of
// ours does), by the kernel's list of locks.
bool isPortLocked(const std::filesystem::path& root, const std::string& port);

// The port of the last device whose identifier is `identifier` or lies below
// it (any case), or empty.
std::string portByIdentifier(const std::filesystem::path& root, const std::string& identifier);

// The port of the last device whose description is exactly `description`
// (a device without one matches nothing), or empty.
std::string portByDescription(const std::filesystem::path& root, const std::string& description);

} // namespace orvocom::com
