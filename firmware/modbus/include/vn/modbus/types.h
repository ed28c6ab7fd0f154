#ifndef VN_MODBUS_TYPES_H
#define VN_MODBUS_TYPES_H

/* The vocabulary of the Modbus slave, named as in FreeModbus so that the
 * board program reads like any FreeModbus application. */

#include "vn/stdtypes.h"

#include <stdbool.h>

typedef enum {
    MB_ENOERR,    /* no error */
    MB_ENOREG,    /* a register outside the map: exception 02 */
    MB_EINVAL,    /* an invalid argument */
    MB_EPORTERR,  /* the port could not be set up */
    MB_ENORES,    /* out of resources */
    MB_EIO,       /* an I/O error */
    MB_EILLSTATE, /* the slave is in the wrong state for the call */
    MB_ETIMEDOUT  /* a time-out: exception 06 */
} eMBErrorCode;

/* Only the RTU transmission mode exists. */
typedef enum { MB_RTU } eMBMode;

/* The codes equal the UART driver's parity codes, so that a port hands them
 * through unchanged. */
typedef enum { MB_PAR_NONE = 0, MB_PAR_EVEN = 1, MB_PAR_ODD = 2 } eMBParity;

typedef enum { MB_REG_READ, MB_REG_WRITE } eMBRegisterMode;

/* A receiver in front of the RTU receiver: takes a received byte and returns
 * true when it has consumed it. */
typedef bool (*pxMBCustomByteReceived)(uint8_t byte);

#endif /* VN_MODBUS_TYPES_H */
