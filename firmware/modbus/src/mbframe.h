#ifndef VN_MODBUS_MBFRAME_H
#define VN_MODBUS_MBFRAME_H

/* Between the slave's poll and its RTU layer: one frame buffer holds the
 * request and then, built in place, the reply. */

#include "vn/modbus/port.h"

/* The largest RTU frame: address, PDU and CRC. */
#define VN_MB_RTU_FRAME_MAX 256
/* The room for a reply PDU behind the address and before the CRC. */
#define VN_MB_PDU_MAX (VN_MB_RTU_FRAME_MAX - 3)
#define VN_MB_ADDRESS_BROADCAST 0

eMBErrorCode eMBRTUInit(const vn_mb_port_t* port, uint8_t slaveAddress, uint32_t baudRate, eMBParity parity);
/* Receives with a fresh frame buffer, after a first silence. */
void eMBRTUStart(void);
/* The request waiting to be answered, when one has arrived intact for this
 * slave or for all: its address and its PDU, which the caller may overwrite
 * with the reply. Frames with a wrong CRC or for another slave are dropped
 * here. */
bool eMBRTUReceive(uint8_t* address, uint8_t** pdu, uint16_t* pduLength);
/* Ends the request: sends the reply PDU of `pduLength` bytes, or nothing
 * with 0; the frame buffer then takes the next frame. */
void eMBRTUSend(uint16_t pduLength);

#endif /* VN_MODBUS_MBFRAME_H */
