#ifndef STM32F1_GPIO_H
#define STM32F1_GPIO_H

/* General-purpose I/O ports and the alternate-function block
 * (RM0008 sections 9.2 and 9.4). */

#include "stm32f1/memorymap.h"

#define GPIO_CRL(port) MMIO32((port) + 0x00U)
#define GPIO_CRH(port) MMIO32((port) + 0x04U)
#define GPIO_IDR(port) MMIO32((port) + 0x08U)
#define GPIO_ODR(port) MMIO32((port) + 0x0CU)
#define GPIO_BSRR(port) MMIO32((port) + 0x10U)
#define GPIO_BRR(port) MMIO32((port) + 0x14U)
#define GPIO_LCKR(port) MMIO32((port) + 0x18U)

#define GPIOA_CRL GPIO_CRL(GPIOA_BASE)
#define GPIOA_CRH GPIO_CRH(GPIOA_BASE)
#define GPIOA_IDR GPIO_IDR(GPIOA_BASE)
#define GPIOA_ODR GPIO_ODR(GPIOA_BASE)
#define GPIOA_BSRR GPIO_BSRR(GPIOA_BASE)
#define GPIOC_CRL GPIO_CRL(GPIOC_BASE)
#define GPIOC_CRH GPIO_CRH(GPIOC_BASE)
#define GPIOC_IDR GPIO_IDR(GPIOC_BASE)
#define GPIOC_ODR GPIO_ODR(GPIOC_BASE)
#define GPIOC_BSRR GPIO_BSRR(GPIOC_BASE)

/* A pin's 4-bit field in CRL (pins 0-7) or CRH (pins 8-15): MODE in the low
 * two bits, CNF in the high two. */
#define GPIO_CR_SHIFT(pin) (((pin)&7U) * 4U)
#define GPIO_CR_FIELD_MASK 0xFU
#define GPIO_MODE_INPUT 0x0U
#define GPIO_MODE_OUTPUT_10_MHZ 0x1U
#define GPIO_MODE_OUTPUT_2_MHZ 0x2U
#define GPIO_MODE_OUTPUT_50_MHZ 0x3U
#define GPIO_CNF_INPUT_ANALOG (0x0U << 2)
#define GPIO_CNF_INPUT_FLOAT (0x1U << 2)
#define GPIO_CNF_INPUT_PULL_UPDOWN (0x2U << 2)
#define GPIO_CNF_OUTPUT_PUSHPULL (0x0U << 2)
#define GPIO_CNF_OUTPUT_OPENDRAIN (0x1U << 2)
#define GPIO_CNF_OUTPUT_ALTFN_PUSHPULL (0x2U << 2)
#define GPIO_CNF_OUTPUT_ALTFN_OPENDRAIN (0x3U << 2)

/* BSRR: the low half sets pins, the high half resets them. */
#define GPIO_BSRR_SET(pin) BIT(pin)
#define GPIO_BSRR_RESET(pin) BIT((pin) + 16U)

#define AFIO_EVCR MMIO32(AFIO_BASE + 0x00U)
#define AFIO_MAPR MMIO32(AFIO_BASE + 0x04U)
#define AFIO_EXTICR(n) MMIO32(AFIO_BASE + 0x08U + 4U * (n))
#define AFIO_MAPR2 MMIO32(AFIO_BASE + 0x1CU)

#define AFIO_MAPR_SPI1_REMAP BIT(0)
#define AFIO_MAPR_USART1_REMAP BIT(2)
#define AFIO_MAPR_USART2_REMAP BIT(3)
#define AFIO_MAPR_TIM1_REMAP_MASK (3U << 6)
#define AFIO_MAPR_TIM1_REMAP_NONE (0U << 6)
#define AFIO_MAPR_TIM1_REMAP_FULL (3U << 6)
#define AFIO_MAPR_TIM3_REMAP_MASK (3U << 10)
#define AFIO_MAPR_TIM3_REMAP_NONE (0U << 10)
#define AFIO_MAPR_TIM3_REMAP_FULL (3U << 10)
/* Write-only: reads are undefined. */
#define AFIO_MAPR_SWJ_CFG_MASK (7U << 24)
#define AFIO_MAPR_SWJ_CFG_FULL (0U << 24)
#define AFIO_MAPR_SWJ_CFG_JTAG_OFF_SW_ON (2U << 24)
#define AFIO_MAPR_SWJ_CFG_JTAG_OFF_SW_OFF (4U << 24)

#endif /* STM32F1_GPIO_H */
