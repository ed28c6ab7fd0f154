#include "Crc16.h"

#include <array>

namespace orvocom::modbus {

namespace {

// The reflected polynomial 0xA001 applied to every byte value, so that the
// per-transaction work is one look-up per byte.
constexpr std::array<std::uint16_t, 256> makeCrcTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned value = 0; value < table.size(); ++value) {
        unsigned crc = value;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1U) ? (crc >> 1) ^ 0xA001U : crc >> 1;
        table[value] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> crcTable = makeCrcTable();

} // namespace

std::uint16_t crc16(const std::uint8_t* bytes, std::size_t length) {
    unsigned crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i)
        crc = (crc >> 8) ^ crcTable[(crc ^ bytes[i]) & 0xFFU];
    // The low byte goes first on the line.
    return static_cast<std::uint16_t>(((crc & 0xFFU) << 8) | (crc >> 8));
}

} // namespace orvocom::modbus
