#ifndef VN_MODBUS_REGISTERMAP_H
#define VN_MODBUS_REGISTERMAP_H

/* The board program's Modbus registers: 16 input registers (words 0 to 15)
 * and 16 holding registers (words 16 to 31), at protocol addresses 0 to 15
 * each. Coils and discrete inputs do not exist. Only the main loop touches
 * the words. */

#include "vn/stdtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VN_MODBUS_INPUT_REGISTERS 16
#define VN_MODBUS_HOLDING_REGISTERS 16

extern uint16_t modbusBuffer[VN_MODBUS_INPUT_REGISTERS + VN_MODBUS_HOLDING_REGISTERS];

/* Clears every register. */
void modbus_init(void);

/* Copies `count` words of `words`, from index `start` on, into `buffer`
 * high byte first; returns the position behind the last byte written. */
uint8_t* modbus_readRegisters(uint8_t* buffer, uint16_t start, uint16_t count, const uint16_t* words);

#ifdef __cplusplus
}
#endif

#endif /* VN_MODBUS_REGISTERMAP_H */
