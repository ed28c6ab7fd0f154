/* The display controller (SSD1306-compatible) on SPI bus 2: power
 * sequences, commands and the transfer of the frame buffer. */

#include "vn/display.h"

#include "vn/port.h"
#include "vn/spi.h"
#include "vn/timer/sleep.h"

#define DISPLAY_BUS 2U
#define DISPLAY_CHIP_SELECT 0x400L /* PC10 */
#define DISPLAY_PORT_C 2U
#define DISPLAY_PORT_D 3U
#define DISPLAY_RESET_PIN 11U        /* PC11, low active */
#define DISPLAY_DATA_COMMAND_PIN 12U /* PC12, low: command, high: data */
#define DISPLAY_SUPPLY_PIN 2U        /* PD2, low: supply on */
#define DISPLAY_SUPPLY_SETTLE_MS 100U
#define DISPLAY_RESET_RELEASE_US 3U

/* Controller commands. */
#define DISPLAY_CMD_OFF 0xAEU
#define DISPLAY_CMD_ON 0xAFU
#define DISPLAY_CMD_CONTRAST 0x81U
#define DISPLAY_CMD_NORMAL 0xA6U
#define DISPLAY_CMD_INVERSE 0xA7U
#define DISPLAY_CMD_CHARGE_PUMP 0x8DU
#define DISPLAY_CHARGE_PUMP_ON 0x14U
#define DISPLAY_CHARGE_PUMP_OFF 0x10U

/* The controller's set-up, one command with its parameters per row: the
 * horizontal addressing over columns 32 to 95 and pages 0 to 5 lets the
 * buffer's bytes, sent in order, fill the visible 64 x 48 window. */
static const uint8_t display_setup[] = {
    1, 0xAE,             /* display off */
    2, 0xD5, 0x80,       /* clock divider */
    2, 0xA8, 0x2F,       /* multiplex: 48 rows */
    2, 0xD3, 0x00,       /* display offset */
    1, 0x40,             /* start line 0 */
    2, 0x8D, 0x14,       /* charge pump on */
    1, 0xA1,             /* segments remapped */
    1, 0xC8,             /* rows scanned downwards */
    2, 0xDA, 0x12,       /* row pin configuration */
    2, 0x81, 0xFF,       /* contrast */
    2, 0xD9, 0x22,       /* pre-charge period */
    2, 0xDB, 0x00,       /* deselect level */
    1, 0xA4,             /* show the memory */
    1, 0xA6,             /* not inverted */
    2, 0x20, 0x00,       /* horizontal addressing */
    3, 0x21, 0x20, 0x5F, /* columns 32 to 95 */
    3, 0x22, 0x00, 0x05, /* pages 0 to 5 */
};

static uint8_t display_powered;
static uint8_t display_enabled;

/* Sends bytes with the chip selected and the data/command line as given,
 * then deselects it; a bus that stops taking bytes ends the transfer. */
static void display_send(const uint8_t* bytes, uint16_t count, uint8_t data) {
    uint16_t i;
    set_gpio_pin(DISPLAY_PORT_C, DISPLAY_DATA_COMMAND_PIN, data);
    vn_spi_chipSelect(DISPLAY_BUS, DISPLAY_CHIP_SELECT);
    for (i = 0; i < count; ++i)
        if (vn_spi_write(DISPLAY_BUS, bytes[i]) != 0)
            break;
    vn_spi_chipSelect(DISPLAY_BUS, VN_SPI_NONE_SELECTED);
}

static void display_command(const uint8_t* bytes, uint16_t count) {
    if (display_powered)
        display_send(bytes, count, 0);
}

static void display_command1(uint8_t command) {
    display_command(&command, 1);
}

static void display_command2(uint8_t command, uint8_t parameter) {
    const uint8_t bytes[2] = {command, parameter};
    display_command(bytes, 2);
}

static void display_supply(uint8_t on) {
    set_gpio_pin(DISPLAY_PORT_D, DISPLAY_SUPPLY_PIN, on ? 0U : 1U);
}

uint8_t vn_display_powerup(void) {
    uint16_t i;
    if (display_powered)
        return 0;
    set_gpio_pin_to_output(DISPLAY_PORT_C, DISPLAY_RESET_PIN);
    set_gpio_pin_to_output(DISPLAY_PORT_C, DISPLAY_DATA_COMMAND_PIN);
    display_supply(0);
    set_gpio_pin_to_output(DISPLAY_PORT_D, DISPLAY_SUPPLY_PIN);
    if (vn_spi_init(DISPLAY_BUS) != 0)
        return VN_DISPLAY_NO_BUS;
    set_gpio_pin(DISPLAY_PORT_C, DISPLAY_RESET_PIN, 0);
    display_supply(1);
    vn_msleep(DISPLAY_SUPPLY_SETTLE_MS);
    set_gpio_pin(DISPLAY_PORT_C, DISPLAY_RESET_PIN, 1);
    vn_usleep(DISPLAY_RESET_RELEASE_US);
    display_powered = 1;
    for (i = 0; i < sizeof display_setup; i = (uint16_t)(i + 1U + display_setup[i]))
        display_command(&display_setup[i + 1U], display_setup[i]);
    return 0;
}

void vn_display_powerdown(void) {
    if (!display_powered)
        return;
    display_command1(DISPLAY_CMD_OFF);
    display_command2(DISPLAY_CMD_CHARGE_PUMP, DISPLAY_CHARGE_PUMP_OFF);
    display_supply(0);
    display_powered = 0;
    display_enabled = 0;
}

void vn_display_sleep(void) {
    vn_display_powerdown();
}

void vn_display_on(void) {
    if (display_enabled)
        return;
    if (vn_display_powerup() != 0)
        return;
    display_command1(DISPLAY_CMD_ON);
    display_enabled = 1;
}

void vn_display_off(void) {
    if (!display_enabled)
        return;
    display_command1(DISPLAY_CMD_OFF);
    display_enabled = 0;
}

void vn_display_wake(void) {
    if (!display_powered) {
        vn_display_powerup();
        return;
    }
    display_supply(1);
    vn_msleep(DISPLAY_SUPPLY_SETTLE_MS);
    display_command2(DISPLAY_CMD_CHARGE_PUMP, DISPLAY_CHARGE_PUMP_ON);
}

void vn_display_setContrast(uint8_t value) {
    display_command2(DISPLAY_CMD_CONTRAST, value);
}

void vn_display_setInverse(uint8_t on) {
    display_command1(on ? DISPLAY_CMD_INVERSE : DISPLAY_CMD_NORMAL);
}

void vn_display_writeMem(void) {
    if (display_enabled)
        display_send(displayBuf, VN_DISPLAY_BUFFER_SIZE, 1);
}
