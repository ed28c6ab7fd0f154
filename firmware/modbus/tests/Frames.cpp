/*
 * Completes test frames with the CRC that the firmware's own routine computes over the bytes
 * given.
 */
#include "Frames.h"

#include "vn/modbus/crc16.h"

namespace modbus_testing {

Bytes withCrc(Bytes frame) {
    const std::uint16_t crc = vn_crc_crc16Modbus(frame.data(), static_cast<std::uint16_t>(frame.size()));
    frame.push_back(static_cast<std::uint8_t>(crc));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

} // namespace modbus_testing
