#ifndef VN_PNP_H
#define VN_PNP_H

/* Module detection and the module identifier. PC5 is both the external
 * module's presence line (high: a module is plugged) and the chip select
 * of its EEPROM, which holds the module record at address 0: identifier
 * high and low byte, their CRC-8, the complements of both bytes, the
 * complements' CRC-8. Six zero bytes: no identifier stored. */

#include "vn/stdtypes.h"

#define VN_PNP_BOARD_SLOT 0xFFU
#define VN_PNP_ERROR_ENTRY 0xFEU
#define VN_PNP_RECORD_LENGTH 6U
/* Entry bytes: slot, identifier (or code) high, low. */
#define VN_PNP_ENTRY_LENGTH 3U

/* Error bits of an entry (0xFE, slot, error). */
#define VN_PNP_READ_FAILED 0x80U
#define VN_PNP_COMPLEMENT_WRONG 0x04U
#define VN_PNP_IDENTIFIER_CRC_WRONG 0x02U
#define VN_PNP_COMPLEMENT_CRC_WRONG 0x01U

/* One detection pass of the main loop. */
void PnP_update(void);
/* Whether a module is plugged (PC5 read high on the last pass). */
uint8_t PnP_is_external_module_present(void);

/* Slot 0xFF with select 1 selects the module EEPROM; anything else
 * deselects SPI bus 1. */
uint8_t module_select(uint8_t slot, uint8_t select);
/* Reads the record of the module at `slot` and appends its entry at
 * `output[position]`: (slot, identifier) or, for a damaged record,
 * (0xFE, slot, error bits). Returns the position after it, unchanged for
 * a record of six zeros. Leaves the chip selected. */
uint8_t PnP_eeprom_read(uint8_t slot, uint8_t select, uint8_t* output, uint8_t position);

/* Replies to plug-and-play requests: fill the payload from frame byte 3 on
 * and set frame byte 2 to its length; called with `length` 2, they leave
 * it at the reply's total length. */
void PnP_get_packet(uint8_t* frame, uint8_t* length);
void PnP_readExternalModuleId(uint8_t* frame, uint8_t* length);
void PnP_writeExternalModuleId(uint8_t* frame, uint8_t* length);

#endif /* VN_PNP_H */
