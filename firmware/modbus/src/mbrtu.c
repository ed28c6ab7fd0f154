#include "vn/modbus/mbrtu.h"

#include "mbframe.h"
#include "vn/modbus/crc16.h"

#define CUSTOM_RECEIVER_COUNT 2
/* Address, function code and CRC. */
#define RTU_FRAME_MIN 4

typedef enum {
    RX_INIT,      /* waiting for the first silence after the start */
    RX_IDLE,      /* between frames */
    RX_RECEIVING, /* within a frame */
    RX_ERROR      /* dropping bytes until the next silence */
} rtu_rxState_t;

static const vn_mb_port_t* rtuPort;
static uint8_t rtuSlaveAddress;
static pxMBCustomByteReceived rtuCustomReceivers[CUSTOM_RECEIVER_COUNT];

/* Who the frame buffer belongs to. A complete frame that the poll has not
 * taken yet gives way to a newer one, as the master has moved on; once
 * taken, the request and then its reply own the buffer until the reply is
 * sent, and bytes arriving meanwhile are dropped. */
typedef enum {
    BUFFER_RECEIVER, /* empty or filling */
    BUFFER_PENDING,  /* a complete frame for the poll */
    BUFFER_TAKEN     /* the request being answered, or its reply */
} rtu_bufferOwner_t;

static uint8_t rtuFrame[VN_MB_RTU_FRAME_MAX];
static volatile rtu_bufferOwner_t rtuBufferOwner;
static volatile rtu_rxState_t rtuRxState;
static volatile uint16_t rtuRxLength;
static volatile bool rtuTransmitting;
static volatile uint16_t rtuTxPosition;
static volatile uint16_t rtuTxLength;

static void rtu_enterCritical(void) {
    rtuPort->ops->enterCritical(rtuPort->device);
}
static void rtu_exitCritical(void) {
    rtuPort->ops->exitCritical(rtuPort->device);
}

/* T3.5: 3.5 characters of 11 bits, fixed at 1750 us from 19200 baud up. */
static uint32_t rtu_silence_us(uint32_t baudRate) {
    return baudRate >= 19200 ? 1750 : 38500000UL / baudRate;
}

eMBErrorCode eMBRTUInit(const vn_mb_port_t* port, uint8_t slaveAddress, uint32_t baudRate, eMBParity parity) {
    if (baudRate == 0 || rtu_silence_us(baudRate) > UINT16_MAX) {
        return MB_EINVAL;
    }
    rtuPort = port;
    rtuSlaveAddress = slaveAddress;
    if (port->ops->open(port->device, baudRate, parity, (uint16_t)rtu_silence_us(baudRate)) != 0) {
        return MB_EPORTERR;
    }
    return MB_ENOERR;
}

/* Port operations are called outside the critical section, so that a port
 * whose operations guard themselves the same way never nests it. */
void eMBRTUStart(void) {
    rtu_enterCritical();
    rtuRxState = RX_INIT;
    rtuBufferOwner = BUFFER_RECEIVER;
    rtuTransmitting = false;
    rtu_exitCritical();
    rtuPort->ops->enable(rtuPort->device, true, false);
    rtuPort->ops->startTimer(rtuPort->device);
}

void eMBRTUSetCustomByteReceivedCb(uint8_t index, pxMBCustomByteReceived receiver) {
    if (index < CUSTOM_RECEIVER_COUNT) {
        rtuCustomReceivers[index] = receiver;
    }
}

static bool rtu_offerToCustomReceivers(uint8_t byte) {
    for (uint8_t i = 0; i < CUSTOM_RECEIVER_COUNT; ++i) {
        pxMBCustomByteReceived receiver = rtuCustomReceivers[i];
        if (receiver && receiver(byte)) {
            return true;
        }
    }
    return false;
}

void xMBRTUReceiveFSM(void) {
    uint8_t byte = rtuPort->ops->getByte(rtuPort->device);
    /* A byte inside a Modbus frame is Modbus data, whatever its value: only
     * bytes between frames may start another protocol's frame. A consumed
     * byte leaves the RTU receiver and its silence timer alone. */
    bool betweenFrames = rtuRxState == RX_INIT || rtuRxState == RX_IDLE;
    if (betweenFrames && rtu_offerToCustomReceivers(byte)) {
        return;
    }
    switch (rtuRxState) {
    case RX_INIT:
    case RX_ERROR:
        break;
    case RX_IDLE:
        if (rtuBufferOwner == BUFFER_TAKEN) {
            rtuRxState = RX_ERROR;
        } else {
            rtuBufferOwner = BUFFER_RECEIVER;
            rtuFrame[0] = byte;
            rtuRxLength = 1;
            rtuRxState = RX_RECEIVING;
        }
        break;
    case RX_RECEIVING:
        if (rtuRxLength < VN_MB_RTU_FRAME_MAX) {
            rtuFrame[rtuRxLength] = byte;
            rtuRxLength = (uint16_t)(rtuRxLength + 1);
        } else {
            rtuRxState = RX_ERROR;
        }
        break;
    }
    rtuPort->ops->startTimer(rtuPort->device);
}

void xMBRTUTimerT35Expired(void) {
    if (rtuRxState == RX_RECEIVING) {
        rtuBufferOwner = BUFFER_PENDING;
    }
    rtuRxState = RX_IDLE;
    rtuPort->ops->stopTimer(rtuPort->device);
}

void xMBRTUTransmitFSM(void) {
    if (!rtuTransmitting) {
        return;
    }
    if (rtuTxPosition < rtuTxLength) {
        uint16_t position = rtuTxPosition;
        rtuTxPosition = (uint16_t)(position + 1);
        rtuPort->ops->putByte(rtuPort->device, rtuFrame[position]);
        return;
    }
    rtuTransmitting = false;
    rtuBufferOwner = BUFFER_RECEIVER;
    rtuPort->ops->enable(rtuPort->device, true, false);
}

static void rtu_releaseFrame(void) {
    rtu_enterCritical();
    rtuBufferOwner = BUFFER_RECEIVER;
    rtu_exitCritical();
}

bool eMBRTUReceive(uint8_t* address, uint8_t** pdu, uint16_t* pduLength) {
    rtu_enterCritical();
    bool pending = rtuBufferOwner == BUFFER_PENDING;
    if (pending) {
        rtuBufferOwner = BUFFER_TAKEN;
    }
    uint16_t length = rtuRxLength;
    rtu_exitCritical();
    if (!pending) {
        return false;
    }
    bool intact = length >= RTU_FRAME_MIN && vn_crc_crc16Modbus(rtuFrame, length) == 0;
    if (!intact || (rtuFrame[0] != rtuSlaveAddress && rtuFrame[0] != VN_MB_ADDRESS_BROADCAST)) {
        rtu_releaseFrame();
        return false;
    }
    *address = rtuFrame[0];
    *pdu = &rtuFrame[1];
    *pduLength = (uint16_t)(length - 3);
    return true;
}

void eMBRTUSend(uint16_t pduLength) {
    if (pduLength == 0 || pduLength > VN_MB_PDU_MAX) {
        rtu_releaseFrame();
        return;
    }
    uint16_t length = (uint16_t)(1 + pduLength);
    uint16_t crc = vn_crc_crc16Modbus(rtuFrame, length);
    rtuFrame[length++] = (uint8_t)crc;
    rtuFrame[length++] = (uint8_t)(crc >> 8);
    rtu_enterCritical();
    rtuTxPosition = 0;
    rtuTxLength = length;
    rtuTransmitting = true;
    rtu_exitCritical();
    rtuPort->ops->enable(rtuPort->device, false, true);
}
