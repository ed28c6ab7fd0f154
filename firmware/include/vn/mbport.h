#ifndef VN_MBPORT_H
#define VN_MBPORT_H

/* The Modbus slave's port on the board: the line is vn_uart1, the silence
 * timer one slot of vn_alarm0 (bind the alarm to its timer before eMBInit).
 * The RTU layer's receive and transmit state machines become the UART's
 * callbacks; critical sections disable all interrupts. */

#include "vn/modbus/port.h"

#ifdef __cplusplus
extern "C" {
#endif

extern const vn_mb_port_t vn_mbport_uart1;

#ifdef __cplusplus
}
#endif

#endif /* VN_MBPORT_H */
