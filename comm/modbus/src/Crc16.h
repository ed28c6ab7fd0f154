#pragma once

#include <cstddef>
#include <cstdint>

namespace orvocom::modbus {

// The CRC-16 of the Modbus serial line over `length` bytes, as its two bytes
// travel: the first byte on the line in the high part.
std::uint16_t crc16(const std::uint8_t* bytes, std::size_t length);

} // namespace orvocom::modbus
