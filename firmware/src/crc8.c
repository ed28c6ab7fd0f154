/* CRC-8/SMBus, bit by bit: the values it guards are a few bytes long. */

#include "vn/crc8.h"

#define CRC8_POLYNOMIAL 0x07U

uint8_t vn_crc_crc8(const uint8_t* bytes, uint8_t length) {
    uint8_t crc = 0;
    uint8_t i;
    uint8_t bit;
    for (i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (bit = 0; bit < 8U; ++bit)
            crc = (uint8_t)((crc & 0x80U) ? ((unsigned)crc << 1) ^ CRC8_POLYNOMIAL : (unsigned)crc << 1);
    }
    return crc;
}
