#ifndef VN_MODBUS_MBFUNC_H
#define VN_MODBUS_MBFUNC_H

#include "vn/modbus/types.h"

/* Executes the request PDU through the register callbacks and leaves the
 * reply PDU (a normal or an exception response) in its place; returns the
 * reply's length, at most VN_MB_PDU_MAX. `length` is at least 1. */
uint16_t vn_mb_executeRequest(uint8_t* pdu, uint16_t length);

#endif /* VN_MODBUS_MBFUNC_H */
