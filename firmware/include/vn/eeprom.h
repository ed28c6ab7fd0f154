#ifndef VN_EEPROM_H
#define VN_EEPROM_H

/* The 25-series serial EEPROM with 9-bit addresses on SPI bus 1, reached
 * through whatever chip the caller has selected (`vn_spi_chipSelect`).
 * Each command ends by deselecting and reselecting the chip. With a
 * marshal or demarshal callback a value (at most 4 bytes) is converted
 * between the caller's variable and its stored big-endian bytes. A
 * value's checksum byte is `vn_crc_crc8` of its stored bytes. */

#include "vn/remote/marshal.h"
#include "vn/stdtypes.h"

/* Results besides 0; errors of the SPI bus (`VN_SPI_*`) are passed on. */
#define VN_EEPROM_CHECKSUM_MISMATCH 2U
#define VN_EEPROM_VERIFY_FAILED 3U
#define VN_EEPROM_WRITE_CYCLES_USED_UP 4U
#define VN_EEPROM_VALUE_TOO_LONG 5U

/* Write cycles a value may take before writes are refused. */
#define VN_EEPROM_MAX_WRITE_CYCLES 99999UL
#define VN_EEPROM_MAX_CONVERTED_LENGTH 4U

uint8_t vn_eeprom_init(void);
/* Sends `byte` and returns the byte received meanwhile. */
uint8_t vn_eeprom_sendByte(uint8_t byte, uint8_t* received);
uint8_t vn_eeprom_readSr(uint8_t* status);

uint8_t vn_eeprom_read(uint16_t address, void* buffer, uint8_t length,
                       vn_service_demarshalCallback_t demarshal);
/* Writes, waits for the chip's write cycle and reads every byte back: 3
 * when it cannot be read or differs. A write that crosses the chip's
 * 16-byte pages goes out page by page, each page its own write cycle. */
uint8_t vn_eeprom_write(uint16_t address, const void* buffer, uint8_t length,
                        vn_service_marshalCallback_t marshal);

/* 2 when the stored checksum does not match the stored bytes. */
uint8_t vn_eeprom_readWithCrc8(uint16_t address, uint16_t crcAddress, void* buffer, uint8_t length,
                               vn_service_demarshalCallback_t demarshal);
uint8_t vn_eeprom_writeWithCrc8(uint16_t address, uint16_t crcAddress, const void* buffer, uint8_t length,
                                vn_service_marshalCallback_t marshal);

/* Reads the 32-bit write-cycle counter (with its checksum): 4 when it is
 * above `VN_EEPROM_MAX_WRITE_CYCLES`; when `count` is non-zero, stores the
 * counter plus 1. */
uint8_t vn_eeprom_checkWriteCycles(uint16_t counterAddress, uint16_t counterCrcAddress, uint8_t count);
/* Writes the value with its checksum unless the chip holds it already
 * with a valid checksum; a write counts one cycle. */
uint8_t vn_eeprom_writeWithCrc8CheckWriteCycles(uint16_t address, uint16_t crcAddress,
                                                uint16_t counterAddress, uint16_t counterCrcAddress,
                                                const void* buffer, uint8_t length,
                                                vn_service_marshalCallback_t marshal);

#endif /* VN_EEPROM_H */
