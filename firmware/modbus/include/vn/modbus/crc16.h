#ifndef VN_MODBUS_CRC16_H
#define VN_MODBUS_CRC16_H

#include "vn/stdtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The CRC-16 of Modbus RTU (start 0xFFFF, reflected polynomial 0xA001, no
 * final XOR). A frame carries it low byte first. */
uint16_t vn_crc_crc16Modbus(const uint8_t* bytes, uint16_t length);

#ifdef __cplusplus
}
#endif

#endif /* VN_MODBUS_CRC16_H */
