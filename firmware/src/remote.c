/* The holding registers from protocol address 16 on, routed by the first
 * address of a request. Only service and debug builds have the generated
 * service functions and program identifier this relies on. */

#include "vn/remote/remote.h"

#if defined(SERVICE_ENABLE) || defined(DEBUG_ENABLE)

#include "vn/remote/debug.h"
#include "vn/remote/marshal.h"
#include "vn/remote/serviceimpl.h"

#include <string.h>

#define REMOTE_LAST_OBJECT 0xFFF0U
#define REMOTE_STACK 0xFFF1U
#define REMOTE_COMMAND 0xFFFCU
#define REMOTE_PROGRAM_ID 0xFFFEU
/* The widest value, 64 bits, takes four registers. */
#define REMOTE_VALUE_BYTES 8U

/* The value size `count` registers carry; 0 when no value takes them. */
static uint8_t remote_valueSize(uint16_t count) {
    switch (count) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 4:
        return 8;
    default:
        return 0;
    }
}

static uint8_t remote_isObject(uint16_t address) {
    return address >= VN_REMOTE_FIRST_ADDRESS && address <= REMOTE_LAST_OBJECT;
}

/* Reads the neighbouring objects that fill the `count` registers from
 * `object` on, each at its own size, so that a debugger reads a run of
 * objects in one request. A range that ends inside an object or reaches a
 * register that starts no readable object is refused. */
static uint8_t remote_readObjects(uint8_t* buffer, uint16_t object, uint16_t count) {
    while (count > 0) {
        uint8_t value[REMOTE_VALUE_BYTES];
        /* Size 0 asks the object's own size back. */
        uint8_t size = 0;
        if (!remote_isObject(object) ||
            vn_localService_read(0, object, value, &size) != VN_SERVICE_STATUS_SUCCESS) {
            return 0;
        }
        const uint16_t registers = size <= 2U ? 1U : (uint16_t)(size / 2U);
        if (registers > count) {
            return 0;
        }
        memcpy(buffer, value, 2U * registers);
        buffer += 2U * registers;
        object = (uint16_t)(object + registers);
        count = (uint16_t)(count - registers);
    }
    return 1;
}

/* Writes the object at the size its registers carry, so the object never
 * takes more than they hold; one register also carries a 1-byte value, in its
 * high byte. */
static uint8_t remote_writeObject(const uint8_t* buffer, uint16_t object, uint16_t count) {
    uint8_t value[REMOTE_VALUE_BYTES];
    uint8_t size = remote_valueSize(count);
    if (size == 0) {
        return 0;
    }
    memcpy(value, buffer, size);
    vn_service_status_t status = vn_localService_write(0, object, value, &size);
    if (status == VN_SERVICE_STATUS_DATA_TYPE_MISMATCH && count == 1) {
        size = 1;
        status = vn_localService_write(0, object, value, &size);
    }
    return status == VN_SERVICE_STATUS_SUCCESS;
}

uint8_t vn_remote_readRegisters(uint8_t* buffer, uint16_t address, uint16_t count) {
    if (remote_isObject(address)) {
        return remote_readObjects(buffer, address, count);
    }
#ifdef DEBUG_ENABLE
    if (address >= REMOTE_STACK && address < REMOTE_STACK + VN_DEBUG_STACK_ENTRIES) {
        return vn_debug_readStack(buffer, (uint16_t)(address - REMOTE_STACK), count);
    }
#endif
    if (address == REMOTE_PROGRAM_ID && count == 2) {
        vn_service_marshal_uint32_t(buffer, &service_program_id);
        return 1;
    }
    return 0;
}

uint8_t vn_remote_writeRegisters(const uint8_t* buffer, uint16_t address, uint16_t count) {
    if (remote_isObject(address)) {
        return remote_writeObject(buffer, address, count);
    }
#ifdef DEBUG_ENABLE
    /* The command is the high byte; the low byte is filler. */
    if (address == REMOTE_COMMAND && count == 1) {
        return vn_debug_command(buffer[0]);
    }
#endif
    return 0;
}

#endif
