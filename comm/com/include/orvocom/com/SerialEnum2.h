#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace orvocom::com {

// Lists the serial ports of the machine without opening any of them (opening
// a port raises its modem lines, which resets some attached boards).
class SerialEnum2 {
public:
    // Adds the device paths of the present serial devices (/dev/ttyUSB0, ...)
    // and pseudo-terminals (/dev/pts/3, ...) to `ports`; entries already
    // there stay.
    static void enumeratePorts(std::set<std::string>& ports);
    // The same, reading the system's device tree below `root` rather than
    // below "/"; the names stay those the system uses.
    static void enumeratePorts(std::set<std::string>& ports, const std::filesystem::path& root);

protected:
    SerialEnum2() = default;
};

} // namespace orvocom::com
