/* Module detection and the module record in the module's EEPROM. */

#include "vn/pnp.h"

#include "stm32f1/gpio.h"
#include "vn/crc8.h"
#include "vn/eeprom.h"
#include "vn/port.h"
#include "vn/spi.h"

#define PNP_PRESENCE_PIN 5U
#define PNP_MODULE_CHIP_SELECT (1L << PNP_PRESENCE_PIN)
/* Loop iterations for the presence line to settle once released. */
#define PNP_SETTLE_LOOPS 20U
/* The board itself in a module list: slot 0xFF, code 0x0300. */
#define PNP_BOARD_CODE_HIGH 0x03U
#define PNP_BOARD_CODE_LOW 0x00U
/* Payload length of a write request (F8 04 05 idHi idLo). */
#define PNP_WRITE_REQUEST_LENGTH 5U

/* Detection and the replies both run in the main loop. */
static uint8_t pnp_present;
static uint8_t pnp_entryLength;
static uint8_t pnp_entry[VN_PNP_ENTRY_LENGTH];

uint8_t module_select(uint8_t slot, uint8_t select) {
    return vn_spi_chipSelect(1, slot == VN_PNP_BOARD_SLOT && select == 1U ? PNP_MODULE_CHIP_SELECT
                                                                          : VN_SPI_NONE_SELECTED);
}

static void pnp_buildRecord(uint8_t high, uint8_t low, uint8_t* record) {
    record[0] = high;
    record[1] = low;
    record[2] = vn_crc_crc8(record, 2);
    record[3] = (uint8_t)~high;
    record[4] = (uint8_t)~low;
    record[5] = vn_crc_crc8(record + 3, 2);
}

static uint8_t pnp_recordErrors(const uint8_t* record) {
    uint8_t errors = 0;
    if ((record[0] ^ record[3]) != 0xFFU || (record[1] ^ record[4]) != 0xFFU)
        errors |= VN_PNP_COMPLEMENT_WRONG;
    if (record[2] != vn_crc_crc8(record, 2))
        errors |= VN_PNP_IDENTIFIER_CRC_WRONG;
    if (record[5] != vn_crc_crc8(record + 3, 2))
        errors |= VN_PNP_COMPLEMENT_CRC_WRONG;
    return errors;
}

static uint8_t pnp_isBlank(const uint8_t* record) {
    uint8_t i;
    for (i = 0; i < VN_PNP_RECORD_LENGTH; ++i)
        if (record[i] != 0)
            return 0;
    return 1;
}

/* Reads the record of the selected module: 0, or the read error. */
static uint8_t pnp_readRecord(uint8_t* record) {
    return vn_eeprom_read(0, record, VN_PNP_RECORD_LENGTH, 0);
}

uint8_t PnP_eeprom_read(uint8_t slot, uint8_t select, uint8_t* output, uint8_t position) {
    uint8_t record[VN_PNP_RECORD_LENGTH];
    uint8_t errors;
    uint8_t failed = module_select(slot, select) != 0 || pnp_readRecord(record) != 0;
    if (!failed && pnp_isBlank(record))
        return position;
    errors = failed ? VN_PNP_READ_FAILED : pnp_recordErrors(record);
    if (errors == 0) {
        output[position] = slot;
        output[position + 1] = record[0];
        output[position + 2] = record[1];
    } else {
        output[position] = VN_PNP_ERROR_ENTRY;
        output[position + 1] = slot;
        output[position + 2] = errors;
    }
    return (uint8_t)(position + VN_PNP_ENTRY_LENGTH);
}

void PnP_update(void) {
    volatile uint8_t settle;
    uint8_t high;
    gpio_set_pin_mode(GPIOC_BASE, PNP_PRESENCE_PIN, GPIO_MODE_INPUT | GPIO_CNF_INPUT_FLOAT);
    for (settle = 0; settle < PNP_SETTLE_LOOPS; ++settle) {
    }
    high = (GPIOC_IDR >> PNP_PRESENCE_PIN) & 1U;
    /* Deselected before it drives the line again. */
    GPIOC_BSRR = GPIO_BSRR_SET(PNP_PRESENCE_PIN);
    MMIO_WRITTEN(GPIOC_BSRR);
    gpio_set_pin_mode(GPIOC_BASE, PNP_PRESENCE_PIN, GPIO_MODE_OUTPUT_50_MHZ | GPIO_CNF_OUTPUT_PUSHPULL);
    pnp_present = high;
    if (!high) {
        pnp_entryLength = 0;
    } else if (pnp_entryLength == 0) {
        /* A blank or damaged record is read again on the next pass. */
        uint8_t length = PnP_eeprom_read(VN_PNP_BOARD_SLOT, 1, pnp_entry, 0);
        pnp_entryLength = length == VN_PNP_ENTRY_LENGTH && pnp_entry[0] != VN_PNP_ERROR_ENTRY ? length : 0U;
    }
}

uint8_t PnP_is_external_module_present(void) {
    return pnp_present;
}

static void pnp_append(uint8_t* frame, uint8_t* length, const uint8_t* bytes, uint8_t count) {
    uint8_t i;
    for (i = 0; i < count; ++i)
        frame[(*length)++ + 1U] = bytes[i];
}

/* Payload from frame byte 3: the payload length goes to byte 2. */
static void pnp_finish(uint8_t* frame, uint8_t* length) {
    frame[2] = (uint8_t)(*length - 2U);
    ++*length;
}

void PnP_get_packet(uint8_t* frame, uint8_t* length) {
    static const uint8_t board[VN_PNP_ENTRY_LENGTH] = {VN_PNP_BOARD_SLOT, PNP_BOARD_CODE_HIGH,
                                                       PNP_BOARD_CODE_LOW};
    pnp_append(frame, length, board, VN_PNP_ENTRY_LENGTH);
    if (pnp_entryLength == VN_PNP_ENTRY_LENGTH)
        pnp_append(frame, length, pnp_entry, VN_PNP_ENTRY_LENGTH);
    pnp_finish(frame, length);
}

void PnP_readExternalModuleId(uint8_t* frame, uint8_t* length) {
    uint8_t record[VN_PNP_RECORD_LENGTH];
    uint8_t failed = module_select(VN_PNP_BOARD_SLOT, 1) != 0 || pnp_readRecord(record) != 0;
    module_select(VN_PNP_BOARD_SLOT, 0);
    if (!failed && !pnp_isBlank(record)) {
        if (pnp_recordErrors(record) != 0)
            record[0] = record[1] = 0;
        pnp_append(frame, length, record, 2);
    }
    pnp_finish(frame, length);
}

void PnP_writeExternalModuleId(uint8_t* frame, uint8_t* length) {
    uint8_t record[VN_PNP_RECORD_LENGTH];
    uint8_t identifier[2] = {0, 0};
    uint8_t written;
    if (!pnp_present) {
        pnp_finish(frame, length);
        return;
    }
    written = frame[2] == PNP_WRITE_REQUEST_LENGTH && (frame[3] | frame[4]) != 0;
    if (written) {
        pnp_buildRecord(frame[3], frame[4], record);
        written = module_select(VN_PNP_BOARD_SLOT, 1) == 0 &&
                  vn_eeprom_write(0, record, VN_PNP_RECORD_LENGTH, 0) == 0;
        module_select(VN_PNP_BOARD_SLOT, 0);
    }
    if (written) {
        identifier[0] = frame[3];
        identifier[1] = frame[4];
        /* Detection reads the new identifier on its next pass. */
        pnp_entryLength = 0;
    }
    pnp_append(frame, length, identifier, 2);
    pnp_finish(frame, length);
}
