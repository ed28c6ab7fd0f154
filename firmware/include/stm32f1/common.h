#ifndef STM32F1_COMMON_H
#define STM32F1_COMMON_H

/* Register access for the STM32F10x layer: every register is a macro that
 * names a volatile word (or byte) at its peripheral's base address plus the
 * offset the reference manual gives. */

#include <stdint.h>

#define MMIO8(address) (*(volatile uint8_t*)(address))
#define MMIO32(address) (*(volatile uint32_t*)(address))

#define BIT(n) (1U << (n))

/* Follows a write whose effect the hardware carries out elsewhere: a pin
 * set through BSRR, a byte sent through an SPI data register, a flag the
 * hardware sets again. On the board nothing; a host build's fakes act it
 * out, so tests can put a device behind a register. */
#ifdef VN_HOST_REGISTERS
void vn_host_registerWritten(volatile uint32_t* reg);
#define MMIO_WRITTEN(reg) vn_host_registerWritten(&(reg))
#else
#define MMIO_WRITTEN(reg) ((void)0)
#endif

#endif /* STM32F1_COMMON_H */
