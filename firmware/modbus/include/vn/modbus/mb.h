#ifndef VN_MODBUS_MB_H
#define VN_MODBUS_MB_H

/* The Modbus RTU slave, with FreeModbus's API. It serves read holding
 * registers (0x03), read input registers (0x04), write single register
 * (0x06), write multiple registers (0x10) and read/write multiple registers
 * (0x17) through the register callbacks below, which the application
 * defines; requests to the broadcast address 0 are executed without a
 * reply. */

#include "vn/modbus/port.h"
#include "vn/modbus/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Sets the slave up on `port` with slave address 1 to 247. The line runs at
 * `baudRate` (at least 588, so that the inter-frame silence fits the port's
 * 16-bit microsecond period) with 8 data bits, `parity` and one stop bit. */
eMBErrorCode eMBInit(eMBMode mode, uint8_t slaveAddress, const vn_mb_port_t* port, uint32_t baudRate,
                     eMBParity parity);
/* Starts receiving; MB_EILLSTATE unless initialized and not yet enabled. */
eMBErrorCode eMBEnable(void);
/* Answers the request received last, if any; called from the main loop.
 * MB_EILLSTATE unless enabled. */
eMBErrorCode eMBPoll(void);
/* Installs a receiver (index 0 or 1) that is offered each byte arriving
 * between Modbus frames; null removes it. Other indexes are ignored. */
void eMBSetCustomByteReceivedCb(uint8_t index, pxMBCustomByteReceived receiver);

/* Register callbacks. `regNo` is the register number, that is the protocol
 * address + 1; `buffer` holds the register values high byte first. Return
 * MB_ENOREG for registers that do not exist. */
eMBErrorCode eMBRegInputCB(uint8_t* buffer, uint16_t regNo, uint16_t count);
eMBErrorCode eMBRegHoldingCB(uint8_t* buffer, uint16_t regNo, uint16_t count, eMBRegisterMode mode);
eMBErrorCode eMBRegCoilsCB(uint8_t* buffer, uint16_t coilNo, uint16_t count, eMBRegisterMode mode);
eMBErrorCode eMBRegDiscreteCB(uint8_t* buffer, uint16_t discreteNo, uint16_t count);

#ifdef __cplusplus
}
#endif

#endif /* VN_MODBUS_MB_H */
