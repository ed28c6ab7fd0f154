#ifndef VN_SYSTEM_H
#define VN_SYSTEM_H

/* The processor's clock and core set-up, the first calls of the board
 * program. */

#include "vn/stdtypes.h"

/* The processor clock that SysTick counts. QEMU's stm32vldiscovery clocks
 * its core at 24 MHz whatever the clock registers say. */
#ifdef VN_QEMU
#define VN_CORE_CLOCK_HZ 24000000UL
#else
#define VN_CORE_CLOCK_HZ 36000000UL
#endif
/* The clock of the timers and of both peripheral buses. */
#define VN_TIMER_CLOCK_HZ 36000000UL

/* System clock, both peripheral buses and the timers at 36 MHz from the
 * PLL (the 8 MHz crystal halved, times 9; the internal 8 MHz oscillator
 * halved, times 9, when the crystal does not start); one flash wait state;
 * the vector table at the start of flash; priority grouping of one
 * pre-emption bit and three sub-priority bits. */
void system_init(void);

/* Clocks GPIO ports A to G and the alternate-function block, and switches
 * the serial-wire and JTAG debug ports off, which frees their pins. */
void gpio_enable(void);

/* Changes the remap field `mask` of the alternate-function block to `value`,
 * keeping the debug ports off (their field cannot be read back). */
void afio_remap(uint32_t mask, uint32_t value);

/* Enables interrupt `irq` in the interrupt controller with the given
 * pre-emption priority (0 or 1) and sub-priority (0 to 7). */
void nvic_enable_irq(uint8_t irq, uint8_t preemption, uint8_t subPriority);
void nvic_disable_irq(uint8_t irq);
/* The priority byte for a pre-emption priority and a sub-priority. */
uint8_t nvic_priority(uint8_t preemption, uint8_t subPriority);

#endif /* VN_SYSTEM_H */
