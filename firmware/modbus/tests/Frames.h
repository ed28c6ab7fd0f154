#pragma once

#include <cstdint>
#include <vector>

namespace modbus_testing {

using Bytes = std::vector<std::uint8_t>;

// A frame with its CRC appended, low byte first.
Bytes withCrc(Bytes frame);

} // namespace modbus_testing
