// A first test of the Modbus link to the board from the console: connects to
// the program on the board at slave address 1, shows its identifier and reads
// and writes holding registers 1 to 16.

#include "mbservice/ModbusService.h"
#include "orvocom/com/BoardLine.h"
#include "zeb/core/Timer.h"

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr unsigned firstRegister = 1;
constexpr unsigned lastRegister = 16;
// Input that cannot be read as asked, or its end, ends the program.
constexpr int unreadableInputCode = 2;

int exitWithError(int code) {
    std::cout << "Press any key to continue.\n" << std::flush;
    zeb::core::waitForKey();
    return code;
}

std::string hexadecimal(unsigned value) {
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

// A value as signed decimal, then its 16 bits in hexadecimal.
std::string describe(std::uint16_t bits) {
    return std::to_string(static_cast<std::int16_t>(bits)) + " (0x" + hexadecimal(bits) + ")";
}

void readRegister(ModbusService& service, unsigned short objectId) {
    short value = 0;
    const unsigned number = objectId + 1U;
    if (!service.readInt16(objectId, value)) {
        std::cout << "Error retrieving value of register #" << number << "!\n";
        return;
    }
    std::cout << "Value of register #" << number << " is " << describe(static_cast<std::uint16_t>(value))
              << '\n';
}

void writeRegister(ModbusService& service, unsigned short objectId, std::uint16_t bits) {
    const short value = static_cast<short>(bits);
    const unsigned number = objectId + 1U;
    if (!service.writeInt16(objectId, value)) {
        std::cout << "Error writing value of register #" << number << "!\n";
        return;
    }
    std::cout << "Value of register #" << number << " set to " << describe(bits) << '\n';
}

// The register command after its letter; false when the input could not be read.
bool accessRegister(ModbusService& service, char operation) {
    std::cout << "Holding register address? (" << firstRegister << "-" << lastRegister << "): ";
    unsigned long number = 0;
    if (!(std::cin >> number))
        return false;
    if (number < firstRegister || number > lastRegister) {
        std::cout << "Invalid address!" << '\n';
        return true;
    }
    const auto objectId = static_cast<unsigned short>(number - 1);
    if (operation == 'r') {
        readRegister(service, objectId);
        return true;
    }
    std::cout << "New value (0-65535): ";
    unsigned long value = 0;
    if (!(std::cin >> value))
        return false;
    writeRegister(service, objectId, static_cast<std::uint16_t>(value & 0xFFFFU));
    return true;
}

} // namespace

int main() {
    // A serial device of the system, the board's USB bridge as the kernel names it.
    std::cout << "Serial port? (e.g., \"/dev/ttyUSB0\"): ";
    std::string portName;
    if (!(std::cin >> portName))
        return exitWithError(unreadableInputCode);

    ModbusService service;
    service.setSlaveId(1);
    if (!service.connect(orvocom::com::boardSerialLine(portName))) {
        std::cout << "Error connecting to " << portName << "!\n";
        return exitWithError(1);
    }
    unsigned identifier = 0;
    if (service.getProgramId(identifier)) {
        std::cout << "Successfully connected to target" << '\n';
        std::cout << "Program identifier is 0x" << hexadecimal(identifier) << '\n';
    } else {
        std::cout << "Error retrieving program identifier!\n";
    }

    for (;;) {
        std::cout << '\n' << "Operation? (r=read, w=write, q=quit): ";
        char operation = 0;
        if (!(std::cin >> operation))
            return exitWithError(unreadableInputCode);
        if (operation == 'q') {
            if (service.disconnect())
                return 0;
            std::cout << "Error disconnecting from " << portName << "!\n";
            return exitWithError(1);
        }
        if (operation == 'r' || operation == 'w') {
            if (!accessRegister(service, operation))
                return exitWithError(unreadableInputCode);
            continue;
        }
        std::cout << "Invalid operation!" << '\n';
    }
}
