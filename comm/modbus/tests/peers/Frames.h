#pragma once

#include <cstdint>
#include <vector>

namespace modbus_testing {

using Bytes = std::vector<std::uint8_t>;

// The frame with its CRC-16 appended as the Modbus serial line carries it,
// computed bit by bit: a reference independent of the master's tables.
Bytes withCrc(Bytes frame);

} // namespace modbus_testing
