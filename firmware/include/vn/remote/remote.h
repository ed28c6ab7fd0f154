#ifndef VN_REMOTE_REMOTE_H
#define VN_REMOTE_REMOTE_H

/* The holding registers from protocol address 16 on, which a service or debug
 * build offers the PC: the program's variables by object identifier, the
 * program identifier and, in a debug build, the chart-state stack and the
 * debugger's command register. Registers travel high byte first. */

#include "vn/stdtypes.h"

#define VN_REMOTE_FIRST_ADDRESS 16U

/* Each access covers exactly one object; it returns 0, having read or
 * written nothing, when the registers at `address` do not give what is
 * asked. */
uint8_t vn_remote_readRegisters(uint8_t* buffer, uint16_t address, uint16_t count);
uint8_t vn_remote_writeRegisters(const uint8_t* buffer, uint16_t address, uint16_t count);

#endif /* VN_REMOTE_REMOTE_H */
