#include "mbfunc.h"

#include "vn/modbus/mb.h"

#define EXCEPTION_ILLEGAL_FUNCTION 0x01
#define EXCEPTION_ILLEGAL_DATA_ADDRESS 0x02
#define EXCEPTION_ILLEGAL_DATA_VALUE 0x03
#define EXCEPTION_SLAVE_DEVICE_FAILURE 0x04
#define EXCEPTION_SLAVE_BUSY 0x06
#define EXCEPTION_FLAG 0x80

/* The protocol's quantity limits: what fits one reply or one request. */
#define READ_REGISTERS_MAX 0x007D
#define WRITE_REGISTERS_MAX 0x007B
#define READ_WRITE_WRITE_REGISTERS_MAX 0x0079

/* A handler checks the request of `*length` bytes, executes it and leaves
 * the reply and its length; it returns 0 or an exception code. */
typedef uint8_t (*mbfunc_handler_t)(uint8_t* pdu, uint16_t* length);

static uint16_t mbfunc_word(const uint8_t* bytes) {
    return (uint16_t)(bytes[0] << 8 | bytes[1]);
}

static uint8_t mbfunc_exceptionOf(eMBErrorCode error) {
    switch (error) {
    case MB_ENOERR:
        return 0;
    case MB_ENOREG:
        return EXCEPTION_ILLEGAL_DATA_ADDRESS;
    case MB_ETIMEDOUT:
        return EXCEPTION_SLAVE_BUSY;
    default:
        return EXCEPTION_SLAVE_DEVICE_FAILURE;
    }
}

/* The range must stay within the 65536 protocol addresses. The callbacks
 * take register numbers (address + 1) in 16 bits, so the last address,
 * 0xFFFF, has none and is refused as absent. */
static bool mbfunc_addressable(uint16_t address, uint16_t quantity) {
    return address < UINT16_MAX && (uint32_t)address + quantity <= (uint32_t)UINT16_MAX + 1;
}

static bool mbfunc_quantityValid(uint16_t quantity, uint16_t maximum) {
    return quantity >= 1 && quantity <= maximum;
}

static uint8_t mbfunc_readHoldingCB(uint8_t* buffer, uint16_t regNo, uint16_t count) {
    return mbfunc_exceptionOf(eMBRegHoldingCB(buffer, regNo, count, MB_REG_READ));
}

static uint8_t mbfunc_readInputCB(uint8_t* buffer, uint16_t regNo, uint16_t count) {
    return mbfunc_exceptionOf(eMBRegInputCB(buffer, regNo, count));
}

static uint8_t mbfunc_writeHoldingCB(uint8_t* buffer, uint16_t regNo, uint16_t count) {
    return mbfunc_exceptionOf(eMBRegHoldingCB(buffer, regNo, count, MB_REG_WRITE));
}

typedef uint8_t (*mbfunc_access_t)(uint8_t* buffer, uint16_t regNo, uint16_t count);

/* Request: function, address, quantity. Reply: function, byte count, values. */
static uint8_t mbfunc_readRegisters(uint8_t* pdu, uint16_t* length, mbfunc_access_t read) {
    if (*length != 5) {
        return EXCEPTION_ILLEGAL_DATA_VALUE;
    }
    uint16_t address = mbfunc_word(&pdu[1]);
    uint16_t quantity = mbfunc_word(&pdu[3]);
    if (!mbfunc_quantityValid(quantity, READ_REGISTERS_MAX)) {
        return EXCEPTION_ILLEGAL_DATA_VALUE;
    }
    if (!mbfunc_addressable(address, quantity)) {
        return EXCEPTION_ILLEGAL_DATA_ADDRESS;
    }
    uint8_t exception = read(&pdu[2], (uint16_t)(address + 1), quantity);
    if (exception == 0) {
        pdu[1] = (uint8_t)(2 * quantity);
        *length = (uint16_t)(2 + 2 * quantity);
    }
    return exception;
}

static uint8_t mbfunc_readHolding(uint8_t* pdu, uint16_t* length) {
    return mbfunc_readRegisters(pdu, length, mbfunc_readHoldingCB);
}

static uint8_t mbfunc_readInput(uint8_t* pdu, uint16_t* length) {
    return mbfunc_readRegisters(pdu, length, mbfunc_readInputCB);
}

/* Request: function, address, value. The reply repeats the request. */
static uint8_t mbfunc_writeSingle(uint8_t* pdu, uint16_t* length) {
    if (*length != 5) {
        return EXCEPTION_ILLEGAL_DATA_VALUE;
    }
    uint16_t address = mbfunc_word(&pdu[1]);
    if (!mbfunc_addressable(address, 1)) {
        return EXCEPTION_ILLEGAL_DATA_ADDRESS;
    }
    return mbfunc_writeHoldingCB(&pdu[3], (uint16_t)(address + 1), 1);
}

/* Request: function, address, quantity, byte count, values. Reply: function,
 * address, quantity. */
static uint8_t mbfunc_writeMultiple(uint8_t* pdu, uint16_t* length) {
    if (*length < 6) {
        return EXCEPTION_ILLEGAL_DATA_VALUE;
    }
    uint16_t address = mbfunc_word(&pdu[1]);
    uint16_t quantity = mbfunc_word(&pdu[3]);
    uint8_t byteCount = pdu[5];
    if (!mbfunc_quantityValid(quantity, WRITE_REGISTERS_MAX) || byteCount != 2 * quantity ||
        *length != 6 + byteCount) {
        return EXCEPTION_ILLEGAL_DATA_VALUE;
    }
    if (!mbfunc_addressable(address, quantity)) {
        return EXCEPTION_ILLEGAL_DATA_ADDRESS;
    }
    uint8_t exception = mbfunc_writeHoldingCB(&pdu[6], (uint16_t)(address + 1), quantity);
    if (exception == 0) {
        *length = 5;
    }
    return exception;
}

/* Request: function, read address, read quantity, write address, write
 * quantity, byte count, values. The write happens before the read. Reply:
 * function, byte count, values read. */
static uint8_t mbfunc_readWriteMultiple(uint8_t* pdu, uint16_t* length) {
    if (*length < 10) {
        return EXCEPTION_ILLEGAL_DATA_VALUE;
    }
    uint16_t readAddress = mbfunc_word(&pdu[1]);
    uint16_t readQuantity = mbfunc_word(&pdu[3]);
    uint16_t writeAddress = mbfunc_word(&pdu[5]);
    uint16_t writeQuantity = mbfunc_word(&pdu[7]);
    uint8_t byteCount = pdu[9];
    if (!mbfunc_quantityValid(readQuantity, READ_REGISTERS_MAX) ||
        !mbfunc_quantityValid(writeQuantity, READ_WRITE_WRITE_REGISTERS_MAX) ||
        byteCount != 2 * writeQuantity || *length != 10 + byteCount) {
        return EXCEPTION_ILLEGAL_DATA_VALUE;
    }
    if (!mbfunc_addressable(readAddress, readQuantity) || !mbfunc_addressable(writeAddress, writeQuantity)) {
        return EXCEPTION_ILLEGAL_DATA_ADDRESS;
    }
    uint8_t exception = mbfunc_writeHoldingCB(&pdu[10], (uint16_t)(writeAddress + 1), writeQuantity);
    if (exception == 0) {
        exception = mbfunc_readHoldingCB(&pdu[2], (uint16_t)(readAddress + 1), readQuantity);
    }
    if (exception == 0) {
        pdu[1] = (uint8_t)(2 * readQuantity);
        *length = (uint16_t)(2 + 2 * readQuantity);
    }
    return exception;
}

static const struct {
    uint8_t function;
    mbfunc_handler_t handler;
} mbfuncHandlers[] = {
    {0x03, mbfunc_readHolding},   {0x04, mbfunc_readInput},         {0x06, mbfunc_writeSingle},
    {0x10, mbfunc_writeMultiple}, {0x17, mbfunc_readWriteMultiple},
};

uint16_t vn_mb_executeRequest(uint8_t* pdu, uint16_t length) {
    uint8_t exception = EXCEPTION_ILLEGAL_FUNCTION;
    for (uint8_t i = 0; i < sizeof mbfuncHandlers / sizeof mbfuncHandlers[0]; ++i) {
        if (mbfuncHandlers[i].function == pdu[0]) {
            exception = mbfuncHandlers[i].handler(pdu, &length);
            break;
        }
    }
    if (exception != 0) {
        pdu[0] |= EXCEPTION_FLAG;
        pdu[1] = exception;
        return 2;
    }
    return length;
}
