#include "vn/modbus/mb.h"

#include "mbframe.h"
#include "mbfunc.h"
#include "vn/modbus/mbrtu.h"

#define SLAVE_ADDRESS_MIN 1
#define SLAVE_ADDRESS_MAX 247

static enum { MB_STATE_UNINITIALIZED, MB_STATE_DISABLED, MB_STATE_ENABLED } mbState;

eMBErrorCode eMBInit(eMBMode mode, uint8_t slaveAddress, const vn_mb_port_t* port, uint32_t baudRate,
                     eMBParity parity) {
    mbState = MB_STATE_UNINITIALIZED;
    if (mode != MB_RTU || slaveAddress < SLAVE_ADDRESS_MIN || slaveAddress > SLAVE_ADDRESS_MAX || !port ||
        !port->ops) {
        return MB_EINVAL;
    }
    eMBErrorCode error = eMBRTUInit(port, slaveAddress, baudRate, parity);
    if (error == MB_ENOERR) {
        mbState = MB_STATE_DISABLED;
    }
    return error;
}

eMBErrorCode eMBEnable(void) {
    if (mbState != MB_STATE_DISABLED) {
        return MB_EILLSTATE;
    }
    eMBRTUStart();
    mbState = MB_STATE_ENABLED;
    return MB_ENOERR;
}

eMBErrorCode eMBPoll(void) {
    if (mbState != MB_STATE_ENABLED) {
        return MB_EILLSTATE;
    }
    uint8_t address;
    uint8_t* pdu;
    uint16_t length;
    if (eMBRTUReceive(&address, &pdu, &length)) {
        uint16_t replyLength = vn_mb_executeRequest(pdu, length);
        /* A broadcast request is executed but never answered. */
        eMBRTUSend(address == VN_MB_ADDRESS_BROADCAST ? 0 : replyLength);
    }
    return MB_ENOERR;
}

void eMBSetCustomByteReceivedCb(uint8_t index, pxMBCustomByteReceived receiver) {
    eMBRTUSetCustomByteReceivedCb(index, receiver);
}
