#ifndef VN_CRC8_H
#define VN_CRC8_H

/* The checksum of EEPROM values and of the module record: CRC-8 with the
 * polynomial x^8 + x^2 + x + 1 (0x07), start value 0, most significant bit
 * first, no reflection, no final XOR (the CRC-8/SMBus parameters). */

#include "vn/stdtypes.h"

uint8_t vn_crc_crc8(const uint8_t* bytes, uint8_t length);

#endif /* VN_CRC8_H */
