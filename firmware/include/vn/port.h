#ifndef VN_PORT_H
#define VN_PORT_H

/* The GPIO port functions generated block code calls. Ports are numbered
 * 0 to 4 for ports A to E, pins 0 to 15. Operations return 0, or 2 for
 * another port or pin, which touches no hardware; reads of another port
 * or pin give 0. */

#include "vn/stdtypes.h"

#define VN_PORT_COUNT 5U

/* Push-pull output at 50 MHz. */
uint8_t set_gpio_pin_to_output(uint8_t port, uint8_t pin);
/* Floating input. */
uint8_t set_gpio_pin_to_input(uint8_t port, uint8_t pin);
/* All 16 pins push-pull outputs. */
uint8_t set_gpio_port_to_output(uint8_t port);
/* All 16 pins inputs with pull-down. */
uint8_t set_gpio_port_to_input(uint8_t port);
/* Per pin: bit set, push-pull output; bit clear, input with pull-down. */
uint8_t gpio_port_config(uint8_t port, uint16_t outputMask);

uint8_t gpio_port_write(uint8_t port, uint16_t value);
uint16_t gpio_port_read(uint8_t port);
uint8_t get_gpio_pin(uint8_t port, uint8_t pin);
/* Drives the pin high for a non-zero value, low otherwise. */
uint8_t set_gpio_pin(uint8_t port, uint8_t pin, uint8_t value);

/* Timer 1's full pin remap on (non-zero) or off. */
void gpio_tim1_remap_config(uint8_t on);

/* Sets a pin's 4-bit mode and configuration field (`GPIO_MODE_*` |
 * `GPIO_CNF_*`) of the port at `portBase`; the drivers use it for their
 * pins. */
void gpio_set_pin_mode(uintptr_t portBase, uint8_t pin, uint32_t modeAndConfig);

#endif /* VN_PORT_H */
