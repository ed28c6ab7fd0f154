#ifndef STM32F1_COMMON_H
#define STM32F1_COMMON_H

/* Register access for the STM32F10x layer: every register is a macro that
 * names a volatile word (or byte) at its peripheral's base address plus the
 * offset the reference manual gives. */

#include <stdint.h>

#define MMIO8(address) (*(volatile uint8_t*)(address))
#define MMIO32(address) (*(volatile uint32_t*)(address))

#define BIT(n) (1U << (n))

#endif /* STM32F1_COMMON_H */
