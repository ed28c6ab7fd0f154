/* The 25-series serial EEPROM on SPI bus 1. */

#include "vn/eeprom.h"

#include "vn/crc8.h"
#include "vn/spi.h"

#include <string.h>

#define EEPROM_BUS 1U

#define EEPROM_WRITE_ENABLE 0x06U
#define EEPROM_READ_STATUS 0x05U
#define EEPROM_READ 0x03U
#define EEPROM_WRITE 0x02U
/* The ninth address bit travels in bit 3 of the read and write commands. */
#define EEPROM_ADDRESS_BIT8_IN_COMMAND 0x08U
#define EEPROM_STATUS_WRITE_IN_PROGRESS 0x01U

/* Status reads while a write cycle runs: each takes over 1 ms (the chip
 * select pause), the chips' write cycle at most 10 ms. */
#define EEPROM_STATUS_POLLS 50U
/* Bytes read back per command when verifying. */
#define EEPROM_VERIFY_CHUNK 8U
/* A write command stays inside one page: the chip's address counter wraps
 * at the page's end. */
#define EEPROM_PAGE_SIZE 16U

uint8_t vn_eeprom_init(void) {
    return vn_spi_init(EEPROM_BUS);
}

uint8_t vn_eeprom_sendByte(uint8_t byte, uint8_t* received) {
    uint8_t result = vn_spi_write(EEPROM_BUS, byte);
    return result ? result : vn_spi_read(EEPROM_BUS, received);
}

/* Ends the command, also after a failed one, so the chip starts afresh;
 * the first error wins. */
static uint8_t eeprom_end(uint8_t result) {
    uint8_t ended = vn_spi_resetCs(EEPROM_BUS);
    return result ? result : ended;
}

static uint8_t eeprom_send(const uint8_t* bytes, uint8_t length) {
    uint8_t ignored;
    uint8_t result = 0;
    uint8_t i;
    for (i = 0; i < length && result == 0; ++i)
        result = vn_eeprom_sendByte(bytes[i], &ignored);
    return result;
}

static uint8_t eeprom_addressed(uint8_t command, uint16_t address) {
    uint8_t header[2];
    header[0] = (uint8_t)(command | ((address & 0x100U) ? EEPROM_ADDRESS_BIT8_IN_COMMAND : 0U));
    header[1] = (uint8_t)address;
    return eeprom_send(header, 2);
}

uint8_t vn_eeprom_readSr(uint8_t* status) {
    uint8_t ignored;
    uint8_t result = vn_eeprom_sendByte(EEPROM_READ_STATUS, &ignored);
    if (result == 0)
        result = vn_eeprom_sendByte(0, status);
    return eeprom_end(result);
}

static uint8_t eeprom_readStored(uint16_t address, uint8_t* bytes, uint8_t length) {
    uint8_t result = eeprom_addressed(EEPROM_READ, address);
    uint8_t i;
    for (i = 0; i < length && result == 0; ++i)
        result = vn_eeprom_sendByte(0, &bytes[i]);
    return eeprom_end(result);
}

static uint8_t eeprom_waitForWriteCycle(void) {
    uint8_t status = EEPROM_STATUS_WRITE_IN_PROGRESS;
    uint8_t polls;
    for (polls = 0; polls < EEPROM_STATUS_POLLS; ++polls) {
        if (vn_eeprom_readSr(&status) == 0 && (status & EEPROM_STATUS_WRITE_IN_PROGRESS) == 0)
            return 0;
    }
    return VN_EEPROM_VERIFY_FAILED;
}

static uint8_t eeprom_verify(uint16_t address, const uint8_t* bytes, uint8_t length) {
    uint8_t stored[EEPROM_VERIFY_CHUNK];
    uint16_t done;
    uint8_t chunk;
    for (done = 0; done < length; done = (uint16_t)(done + chunk)) {
        uint16_t left = (uint16_t)(length - done);
        chunk = (uint8_t)(left < EEPROM_VERIFY_CHUNK ? left : EEPROM_VERIFY_CHUNK);
        if (eeprom_readStored((uint16_t)(address + done), stored, chunk) != 0 ||
            memcmp(stored, bytes + done, chunk) != 0)
            return VN_EEPROM_VERIFY_FAILED;
    }
    return 0;
}

/* One write command and its write cycle, within one page. */
static uint8_t eeprom_writePage(uint16_t address, const uint8_t* bytes, uint8_t length) {
    uint8_t enable = EEPROM_WRITE_ENABLE;
    uint8_t result = eeprom_end(eeprom_send(&enable, 1));
    if (result == 0) {
        result = eeprom_addressed(EEPROM_WRITE, address);
        if (result == 0)
            result = eeprom_send(bytes, length);
        result = eeprom_end(result);
    }
    return result ? result : eeprom_waitForWriteCycle();
}

/* Writes page by page, then reads everything back. */
static uint8_t eeprom_writeStored(uint16_t address, const uint8_t* bytes, uint8_t length) {
    uint8_t result = 0;
    uint8_t done;
    uint8_t part;
    for (done = 0; done < length && result == 0; done = (uint8_t)(done + part)) {
        uint16_t at = (uint16_t)(address + done);
        uint8_t pageLeft = (uint8_t)(EEPROM_PAGE_SIZE - at % EEPROM_PAGE_SIZE);
        uint8_t left = (uint8_t)(length - done);
        part = left < pageLeft ? left : pageLeft;
        result = eeprom_writePage(at, bytes + done, part);
    }
    return result ? result : eeprom_verify(address, bytes, length);
}

/* Points `bytes` at the value's stored form: converted into `scratch`
 * when there is a callback, the caller's bytes otherwise. */
static uint8_t eeprom_storedForm(const void* buffer, uint8_t length, vn_service_marshalCallback_t marshal,
                                 uint8_t* scratch, const uint8_t** bytes) {
    if (marshal == 0) {
        *bytes = buffer;
        return 0;
    }
    if (length > VN_EEPROM_MAX_CONVERTED_LENGTH)
        return VN_EEPROM_VALUE_TOO_LONG;
    marshal(scratch, buffer);
    *bytes = scratch;
    return 0;
}

uint8_t vn_eeprom_read(uint16_t address, void* buffer, uint8_t length,
                       vn_service_demarshalCallback_t demarshal) {
    uint8_t stored[VN_EEPROM_MAX_CONVERTED_LENGTH];
    uint8_t result;
    if (demarshal == 0)
        return eeprom_readStored(address, buffer, length);
    if (length > VN_EEPROM_MAX_CONVERTED_LENGTH)
        return VN_EEPROM_VALUE_TOO_LONG;
    result = eeprom_readStored(address, stored, length);
    if (result == 0)
        demarshal(buffer, stored);
    return result;
}

uint8_t vn_eeprom_write(uint16_t address, const void* buffer, uint8_t length,
                        vn_service_marshalCallback_t marshal) {
    uint8_t scratch[VN_EEPROM_MAX_CONVERTED_LENGTH];
    const uint8_t* bytes;
    uint8_t result = eeprom_storedForm(buffer, length, marshal, scratch, &bytes);
    return result ? result : eeprom_writeStored(address, bytes, length);
}

uint8_t vn_eeprom_readWithCrc8(uint16_t address, uint16_t crcAddress, void* buffer, uint8_t length,
                               vn_service_demarshalCallback_t demarshal) {
    uint8_t stored[VN_EEPROM_MAX_CONVERTED_LENGTH];
    uint8_t* bytes = demarshal ? stored : buffer;
    uint8_t crc;
    uint8_t result;
    if (demarshal != 0 && length > VN_EEPROM_MAX_CONVERTED_LENGTH)
        return VN_EEPROM_VALUE_TOO_LONG;
    result = eeprom_readStored(address, bytes, length);
    if (result == 0)
        result = eeprom_readStored(crcAddress, &crc, 1);
    if (result != 0)
        return result;
    if (demarshal != 0)
        demarshal(buffer, stored);
    return crc == vn_crc_crc8(bytes, length) ? 0 : VN_EEPROM_CHECKSUM_MISMATCH;
}

static uint8_t eeprom_writeStoredWithCrc8(uint16_t address, uint16_t crcAddress, const uint8_t* bytes,
                                          uint8_t length) {
    uint8_t crc = vn_crc_crc8(bytes, length);
    uint8_t result = eeprom_writeStored(address, bytes, length);
    return result ? result : eeprom_writeStored(crcAddress, &crc, 1);
}

uint8_t vn_eeprom_writeWithCrc8(uint16_t address, uint16_t crcAddress, const void* buffer, uint8_t length,
                                vn_service_marshalCallback_t marshal) {
    uint8_t scratch[VN_EEPROM_MAX_CONVERTED_LENGTH];
    const uint8_t* bytes;
    uint8_t result = eeprom_storedForm(buffer, length, marshal, scratch, &bytes);
    return result ? result : eeprom_writeStoredWithCrc8(address, crcAddress, bytes, length);
}

uint8_t vn_eeprom_checkWriteCycles(uint16_t counterAddress, uint16_t counterCrcAddress, uint8_t count) {
    uint32_t cycles;
    uint8_t result =
        vn_eeprom_readWithCrc8(counterAddress, counterCrcAddress, &cycles, 4, vn_service_demarshal_uint32_t);
    if (result != 0)
        return result;
    if (cycles > VN_EEPROM_MAX_WRITE_CYCLES)
        return VN_EEPROM_WRITE_CYCLES_USED_UP;
    if (count == 0)
        return 0;
    ++cycles;
    return vn_eeprom_writeWithCrc8(counterAddress, counterCrcAddress, &cycles, 4,
                                   vn_service_marshal_uint32_t);
}

uint8_t vn_eeprom_writeWithCrc8CheckWriteCycles(uint16_t address, uint16_t crcAddress,
                                                uint16_t counterAddress, uint16_t counterCrcAddress,
                                                const void* buffer, uint8_t length,
                                                vn_service_marshalCallback_t marshal) {
    uint8_t scratch[VN_EEPROM_MAX_CONVERTED_LENGTH];
    uint8_t current[VN_EEPROM_MAX_CONVERTED_LENGTH];
    const uint8_t* bytes;
    uint8_t result;
    if (length > VN_EEPROM_MAX_CONVERTED_LENGTH)
        return VN_EEPROM_VALUE_TOO_LONG;
    result = eeprom_storedForm(buffer, length, marshal, scratch, &bytes);
    if (result != 0)
        return result;
    /* Only a stored value whose checksum holds spares the write: a write
     * of the same value mends a damaged checksum. */
    if (vn_eeprom_readWithCrc8(address, crcAddress, current, length, 0) == 0 &&
        memcmp(current, bytes, length) == 0)
        return 0;
    result = vn_eeprom_checkWriteCycles(counterAddress, counterCrcAddress, 1);
    return result ? result : eeprom_writeStoredWithCrc8(address, crcAddress, bytes, length);
}
