#include "orvocom/com/SerialEnum2.h"

#include "SerialDevices.h"

namespace orvocom::com {

void SerialEnum2::enumeratePorts(std::set<std::string>& ports) {
    enumeratePorts(ports, "/");
}

void SerialEnum2::enumeratePorts(std::set<std::string>& ports, const std::filesystem::path& root) {
    // A port another program holds cannot be opened, so it is not offered.
    for (const SerialDevice& device : presentSerialDevices(root))
        if (!isPortLocked(root, device.port))
            ports.insert(device.port);
    for (const std::string& pseudoTerminal : pseudoTerminals(root))
        if (!isPortLocked(root, pseudoTerminal))
            ports.insert(pseudoTerminal);
}

} // namespace orvocom::com
