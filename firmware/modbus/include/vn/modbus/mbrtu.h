#ifndef VN_MODBUS_MBRTU_H
#define VN_MODBUS_MBRTU_H

/* The RTU layer's side towards the port (see vn/modbus/port.h). */

#include "vn/modbus/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A received byte: offered to the custom receivers while no Modbus frame is
 * being received, else (or when none consumed it) taken into the frame. */
void xMBRTUReceiveFSM(void);
/* The line takes the next byte of the reply. */
void xMBRTUTransmitFSM(void);
/* The line has been silent for 3.5 characters: the frame is complete. */
void xMBRTUTimerT35Expired(void);

/* Stores a custom receiver at index 0 or 1; other indexes are ignored. */
void eMBRTUSetCustomByteReceivedCb(uint8_t index, pxMBCustomByteReceived receiver);

#ifdef __cplusplus
}
#endif

#endif /* VN_MODBUS_MBRTU_H */
