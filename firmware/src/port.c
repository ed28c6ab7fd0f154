/* GPIO port functions on ports A to E by number (RM0008 section 9.2). */

#include "vn/port.h"

#include "stm32f1/gpio.h"
#include "vn/system.h"

#define PORT_PIN_COUNT 16U
#define PORT_OUTPUT (GPIO_MODE_OUTPUT_50_MHZ | GPIO_CNF_OUTPUT_PUSHPULL)
#define PORT_INPUT_FLOATING (GPIO_MODE_INPUT | GPIO_CNF_INPUT_FLOAT)
/* Pulled down while the pin's output register bit is 0. */
#define PORT_INPUT_PULLED (GPIO_MODE_INPUT | GPIO_CNF_INPUT_PULL_UPDOWN)

static const uintptr_t port_bases[VN_PORT_COUNT] = {GPIOA_BASE, GPIOB_BASE, GPIOC_BASE, GPIOD_BASE,
                                                    GPIOE_BASE};

void gpio_set_pin_mode(uintptr_t portBase, uint8_t pin, uint32_t modeAndConfig) {
    volatile uint32_t* config = pin < 8U ? &GPIO_CRL(portBase) : &GPIO_CRH(portBase);
    *config = (*config & ~(GPIO_CR_FIELD_MASK << GPIO_CR_SHIFT(pin))) | (modeAndConfig << GPIO_CR_SHIFT(pin));
}

static uint8_t port_valid(uint8_t port, uint8_t pin) {
    return port < VN_PORT_COUNT && pin < PORT_PIN_COUNT;
}

uint8_t set_gpio_pin_to_output(uint8_t port, uint8_t pin) {
    if (!port_valid(port, pin))
        return 2;
    gpio_set_pin_mode(port_bases[port], pin, PORT_OUTPUT);
    return 0;
}

uint8_t set_gpio_pin_to_input(uint8_t port, uint8_t pin) {
    if (!port_valid(port, pin))
        return 2;
    gpio_set_pin_mode(port_bases[port], pin, PORT_INPUT_FLOATING);
    return 0;
}

uint8_t gpio_port_config(uint8_t port, uint16_t outputMask) {
    uint32_t low = 0;
    uint32_t high = 0;
    uint8_t pin;
    if (port >= VN_PORT_COUNT)
        return 2;
    for (pin = 0; pin < PORT_PIN_COUNT; ++pin) {
        uint32_t field = (outputMask & BIT(pin)) ? PORT_OUTPUT : PORT_INPUT_PULLED;
        if (pin < 8U)
            low |= field << GPIO_CR_SHIFT(pin);
        else
            high |= field << GPIO_CR_SHIFT(pin);
    }
    /* The inputs' output bits select the pull-down. */
    GPIO_BRR(port_bases[port]) = (uint16_t)~outputMask;
    MMIO_WRITTEN(GPIO_BRR(port_bases[port]));
    GPIO_CRL(port_bases[port]) = low;
    GPIO_CRH(port_bases[port]) = high;
    return 0;
}

uint8_t set_gpio_port_to_output(uint8_t port) {
    return gpio_port_config(port, 0xFFFFU);
}

uint8_t set_gpio_port_to_input(uint8_t port) {
    return gpio_port_config(port, 0);
}

uint8_t gpio_port_write(uint8_t port, uint16_t value) {
    if (port >= VN_PORT_COUNT)
        return 2;
    GPIO_ODR(port_bases[port]) = value;
    return 0;
}

uint16_t gpio_port_read(uint8_t port) {
    return port < VN_PORT_COUNT ? (uint16_t)GPIO_IDR(port_bases[port]) : 0U;
}

uint8_t get_gpio_pin(uint8_t port, uint8_t pin) {
    return port_valid(port, pin) ? (uint8_t)((GPIO_IDR(port_bases[port]) >> pin) & 1U) : 0U;
}

uint8_t set_gpio_pin(uint8_t port, uint8_t pin, uint8_t value) {
    if (!port_valid(port, pin))
        return 2;
    GPIO_BSRR(port_bases[port]) = value ? GPIO_BSRR_SET(pin) : GPIO_BSRR_RESET(pin);
    MMIO_WRITTEN(GPIO_BSRR(port_bases[port]));
    return 0;
}

void gpio_tim1_remap_config(uint8_t on) {
    afio_remap(AFIO_MAPR_TIM1_REMAP_MASK, on ? AFIO_MAPR_TIM1_REMAP_FULL : AFIO_MAPR_TIM1_REMAP_NONE);
}
