#ifndef STM32F1_FLASH_H
#define STM32F1_FLASH_H

/* Flash memory interface (PM0075 section 3.1). */

#include "stm32f1/memorymap.h"

#define FLASH_ACR MMIO32(FLASH_MEM_INTERFACE_BASE + 0x00U)

#define FLASH_ACR_LATENCY_MASK (7U << 0)
#define FLASH_ACR_LATENCY_0WS (0U << 0) /* system clock up to 24 MHz */
#define FLASH_ACR_LATENCY_1WS (1U << 0) /* up to 48 MHz */
#define FLASH_ACR_LATENCY_2WS (2U << 0) /* up to 72 MHz */
#define FLASH_ACR_HLFCYA BIT(3)
#define FLASH_ACR_PRFTBE BIT(4)
#define FLASH_ACR_PRFTBS BIT(5)

#endif /* STM32F1_FLASH_H */
