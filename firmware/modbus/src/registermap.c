/*
 * Serves the Modbus stack's register callbacks from one array of 16-bit words, with the input
 * registers first and the holding registers behind them. Each register callback checks the
 * requested range, then copies between the array and the PDU, high byte first. Holding registers
 * outside the array go to the remote registers in service and debug builds and are refused
 * otherwise. Coils and discrete inputs are refused in every build.
 */
#include "vn/modbus/registermap.h"

#include "vn/modbus/mb.h"
#include "vn/remote/remote.h"

#include <string.h>

#define HOLDING_REGISTERS_START VN_MODBUS_INPUT_REGISTERS

uint16_t modbusBuffer[VN_MODBUS_INPUT_REGISTERS + VN_MODBUS_HOLDING_REGISTERS];

void modbus_init(void) {
    memset(modbusBuffer, 0, sizeof modbusBuffer);
}

/* Writes 2 * count bytes and returns the position just past them, so that a caller can append
   more. The range must have been checked before, as nothing here limits start or count. */
uint8_t* modbus_readRegisters(uint8_t* buffer, uint16_t start, uint16_t count, const uint16_t* words) {
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t word = words[start + i];
        *buffer++ = (uint8_t)(word >> 8);
        *buffer++ = (uint8_t)word;
    }
    return buffer;
}

/* Register numbers start at 1; both register blocks hold 16. */
static bool registermap_inRange(uint16_t regNo, uint16_t count, uint16_t size) {
    /* Register 0 is refused before the subtraction. The sum is taken in 32 bits so that it cannot
       wrap: register 16 with count 1 gives 16 and fits, while 65535 with count 2 gives 65536, not
       0. */
    return regNo >= 1 && (uint32_t)regNo - 1 + count <= size;
}

eMBErrorCode eMBRegInputCB(uint8_t* buffer, uint16_t regNo, uint16_t count) {
    if (!registermap_inRange(regNo, count, VN_MODBUS_INPUT_REGISTERS)) {
        return MB_ENOREG;
    }
    modbus_readRegisters(buffer, (uint16_t)(regNo - 1), count, modbusBuffer);
    return MB_ENOERR;
}

#if defined(SERVICE_ENABLE) || defined(DEBUG_ENABLE)
/* Service and debug builds offer more holding registers from address 16 on;
 * a request that starts below 16 stays in the skeleton's own. */
static eMBErrorCode registermap_remoteHolding(uint8_t* buffer, uint16_t regNo, uint16_t count,
                                              eMBRegisterMode mode) {
    /* Register numbers are addresses + 1. */
    if (regNo <= VN_REMOTE_FIRST_ADDRESS) {
        return MB_ENOREG;
    }
    uint16_t address = (uint16_t)(regNo - 1);
    /* Stays 0 for a mode that neither case handles, so that such a request is refused too. */
    uint8_t done = 0;
    switch (mode) {
    case MB_REG_READ:
        done = vn_remote_readRegisters(buffer, address, count);
        break;
    case MB_REG_WRITE:
        done = vn_remote_writeRegisters(buffer, address, count);
        break;
    }
    return done ? MB_ENOERR : MB_ENOREG;
}
#endif

eMBErrorCode eMBRegHoldingCB(uint8_t* buffer, uint16_t regNo, uint16_t count, eMBRegisterMode mode) {
    if (!registermap_inRange(regNo, count, VN_MODBUS_HOLDING_REGISTERS)) {
#if defined(SERVICE_ENABLE) || defined(DEBUG_ENABLE)
        return registermap_remoteHolding(buffer, regNo, count, mode);
#else
        return MB_ENOREG;
#endif
    }
    /* Register 1 lands on the first word behind the input registers: 16 + 1 - 1 = 16. */
    uint16_t start = (uint16_t)(HOLDING_REGISTERS_START + regNo - 1);
    switch (mode) {
    case MB_REG_READ:
        modbus_readRegisters(buffer, start, count, modbusBuffer);
        return MB_ENOERR;
    case MB_REG_WRITE:
        for (uint16_t i = 0; i < count; ++i) {
            /* The bytes 0x12 0x34 are stored as 0x1234, the reverse of modbus_readRegisters. */
            modbusBuffer[start + i] = (uint16_t)(buffer[2 * i] << 8 | buffer[2 * i + 1]);
        }
        return MB_ENOERR;
    }
    return MB_ENOREG;
}

eMBErrorCode eMBRegCoilsCB(uint8_t* buffer, uint16_t coilNo, uint16_t count, eMBRegisterMode mode) {
    (void)buffer;
    (void)coilNo;
    (void)count;
    (void)mode;
    return MB_ENOREG;
}

eMBErrorCode eMBRegDiscreteCB(uint8_t* buffer, uint16_t discreteNo, uint16_t count) {
    (void)buffer;
    (void)discreteNo;
    (void)count;
    return MB_ENOREG;
}
