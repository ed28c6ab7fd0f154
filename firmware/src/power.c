/* The board's power: the supply hold line, the power button, the battery
 * module and the messages of switching on, switching off and a low
 * battery. */

#include "vn/power.h"

#include "stm32f1/gpio.h"
#include "stm32f1/memorymap.h"
#include "vn/adc.h"
#include "vn/display.h"
#include "vn/pnp.h"
#include "vn/port.h"
#include "vn/rtc.h"
#include "vn/spi.h"
#include "vn/timer/sleep.h"

#define POWER_PORT_A 0U
#define POWER_PORT_B 1U
#define POWER_PORT_C 2U
#define POWER_HOLD_PIN 3U        /* PC3, high keeps the board supplied */
#define POWER_BUTTON_PIN 0U      /* PC0, high while pressed */
#define POWER_DETECT_HIGH_PIN 3U /* PA3, high with a battery module */
#define POWER_DETECT_LOW_PIN 0U  /* PB0, low with a battery module */
#define POWER_MODULE_PIN 5U      /* PB5, high while the module is served */
#define POWER_BATTERY_CHANNEL 0U
#define POWER_DISPLAY_BUS 2U
/* Loop iterations for the detection lines to settle on their pull-downs. */
#define POWER_SETTLE_LOOPS 20U
/* The button must be held for more RTC seconds than this. */
#define POWER_BUTTON_SECONDS 2U
#define POWER_LOW_BATTERY_VOLTS 1.5f
#define POWER_RELEASE_MS 10U
#define POWER_MESSAGE_Y 20U
#define POWER_MESSAGE_SPACING 1U
#define POWER_ON_MS 200U
#define POWER_MESSAGE_MS 2000U

static uint8_t power_batteryModule;
static float power_battery;
static uint8_t power_buttonHeld;

/* Shows `text` alone on the display for `milliseconds`. */
static void power_message(const char* text, uint8_t x, uint32_t milliseconds) {
    vn_display_on();
    vn_display_setContrast(0xFF);
    vn_display_setInverse(0);
    vn_display_clearScreen(0);
    vn_display_printString(text, x, POWER_MESSAGE_Y, 0, POWER_MESSAGE_SPACING, 0);
    vn_display_writeMem();
    vn_msleep(milliseconds);
}

static void power_hold(uint8_t on) {
    set_gpio_pin(POWER_PORT_C, POWER_HOLD_PIN, on);
}

void vn_power_init(void) {
    /* Driven high before it becomes an output, so the hold line never
     * drops. */
    power_hold(1);
    set_gpio_pin_to_output(POWER_PORT_C, POWER_HOLD_PIN);
    set_gpio_pin_to_input(POWER_PORT_C, POWER_BUTTON_PIN);
    power_batteryModule = 0;
    power_battery = 0.0f;
    power_buttonHeld = 0;
    vn_rtc_init(1);
    power_message("ON", 26, POWER_ON_MS);
    vn_display_powerdown();
    vn_spi_done(POWER_DISPLAY_BUS);
}

void power_off(void) {
    power_message("OFF", 23, POWER_MESSAGE_MS);
    vn_display_powerdown();
    power_hold(0);
    vn_msleep(POWER_RELEASE_MS);
    power_hold(1);
}

static void power_pullDown(uintptr_t portBase, uint8_t port, uint8_t pin) {
    gpio_set_pin_mode(portBase, pin, GPIO_MODE_INPUT | GPIO_CNF_INPUT_PULL_UPDOWN);
    set_gpio_pin(port, pin, 0);
}

static uint8_t power_detectBatteryModule(void) {
    volatile uint8_t loops;
    power_pullDown(GPIOA_BASE, POWER_PORT_A, POWER_DETECT_HIGH_PIN);
    power_pullDown(GPIOB_BASE, POWER_PORT_B, POWER_DETECT_LOW_PIN);
    for (loops = 0; loops < POWER_SETTLE_LOOPS; ++loops) {
    }
    return get_gpio_pin(POWER_PORT_A, POWER_DETECT_HIGH_PIN) &&
           !get_gpio_pin(POWER_PORT_B, POWER_DETECT_LOW_PIN);
}

/* Converts the battery voltage; 0 when the converter answered. */
static uint8_t power_measure(void) {
    float volts = 0.0f;
    uint8_t result = vn_adc_selectChannel(&vn_adc1, POWER_BATTERY_CHANNEL);
    if (result == 0)
        result = vn_adc_init(&vn_adc1);
    if (result == 0)
        result = vn_adc_conv(&vn_adc1);
    if (result == 0)
        result = vn_adc_volt(&vn_adc1, &volts);
    vn_adc_done(&vn_adc1);
    if (result == 0)
        power_battery = volts;
    return result;
}

/* Switches the board off once the button has been held long enough. */
static void power_watchButton(void) {
    uint32_t seconds;
    if (!get_gpio_pin(POWER_PORT_C, POWER_BUTTON_PIN)) {
        power_buttonHeld = 0;
        return;
    }
    if (!power_buttonHeld) {
        power_buttonHeld = 1;
        vn_rtc_reset();
        return;
    }
    if (vn_rtc_cnt(&seconds) == 0 && seconds > POWER_BUTTON_SECONDS)
        power_off();
}

void vn_power_update(void) {
    uint8_t measured;
    if (PnP_is_external_module_present())
        power_batteryModule = 0;
    else if (!power_batteryModule)
        power_batteryModule = power_detectBatteryModule();
    if (!power_batteryModule) {
        power_battery = 0.0f;
        power_buttonHeld = 0;
        return;
    }
    measured = power_measure() == 0;
    set_gpio_pin(POWER_PORT_B, POWER_MODULE_PIN, 1);
    set_gpio_pin_to_output(POWER_PORT_B, POWER_MODULE_PIN);
    power_watchButton();
    /* A conversion that did not finish measured nothing: it must not shut
     * the board down. */
    if (measured && power_battery < POWER_LOW_BATTERY_VOLTS) {
        power_message("LOW BAT", 11, POWER_MESSAGE_MS);
        power_off();
    }
}

uint8_t vn_power_isBatteryModulePresent(void) {
    return power_batteryModule;
}

float vn_power_vbat2(void) {
    return power_battery;
}
