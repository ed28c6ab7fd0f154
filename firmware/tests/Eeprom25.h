#pragma once

// A 25-series EEPROM of 512 bytes (the 25xx040's command set) as an SPI
// device: selected while its chip-select pin is low, a command per
// selection, a write taking effect when the chip is deselected, within its
// 16-byte page.

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace firmware_testing {

class Eeprom25 {
public:
    static constexpr uint16_t size = 512;
    static constexpr uint16_t pageSize = 16;

    std::array<uint8_t, size> memory{};
    // Every command as the bytes sent while selected.
    std::vector<std::vector<uint8_t>> commands;
    // Status reads that report the write cycle still running after a write.
    int busyStatusReads = 0;
    // Cells that keep their value whatever is written.
    std::set<uint16_t> stuckCells;

    uint8_t exchange(uint8_t byte) {
        if (!inCommand) {
            commands.emplace_back();
            inCommand = true;
        }
        std::vector<uint8_t>& command = commands.back();
        command.push_back(byte);
        const uint8_t opcode = command[0] & ~0x08;
        const uint16_t high = (command[0] & 0x08) ? 0x100 : 0;
        if (command.size() == 1) {
            if (command[0] == 0x06)
                writeEnabled = true;
            return 0xFF;
        }
        if (command[0] == 0x05)
            return uint8_t((busyLeft > 0 && busyLeft--) ? 0x03 : writeEnabled ? 0x02 : 0x00);
        if (command.size() == 2) {
            address = uint16_t(high | byte);
            return 0xFF;
        }
        if (opcode == 0x03)
            return memory[address++ % size];
        if (opcode == 0x02 && writeEnabled) {
            // The address counter wraps within the page.
            const uint16_t cell =
                uint16_t((address & ~(pageSize - 1)) | ((address + command.size() - 3) & (pageSize - 1)));
            pending.push_back({cell, byte});
        }
        return 0xFF;
    }

    void deselect() {
        if (!inCommand)
            return;
        inCommand = false;
        if ((commands.back()[0] & ~0x08) != 0x02 || !writeEnabled)
            return;
        for (const auto& [cell, value] : pending)
            if (!stuckCells.count(cell))
                memory[cell] = value;
        pending.clear();
        writeEnabled = false;
        busyLeft = busyStatusReads;
    }

    std::vector<std::vector<uint8_t>> commandsStartingWith(uint8_t opcode) const {
        std::vector<std::vector<uint8_t>> found;
        for (const auto& command : commands)
            if (!command.empty() && command[0] == opcode)
                found.push_back(command);
        return found;
    }

private:
    struct Pending {
        uint16_t cell;
        uint8_t value;
    };
    bool inCommand = false;
    bool writeEnabled = false;
    int busyLeft = 0;
    uint16_t address = 0;
    std::vector<Pending> pending;
};

} // namespace firmware_testing
