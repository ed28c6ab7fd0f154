#ifndef STM32F1_SCB_H
#define STM32F1_SCB_H

/* Cortex-M3 system control block, interrupt controller and system timer
 * (PM0056 sections 4.3, 4.4 and 4.5). */

#include "stm32f1/memorymap.h"

#define SCB_CPUID MMIO32(SCB_BASE + 0x00U)
#define SCB_ICSR MMIO32(SCB_BASE + 0x04U)
#define SCB_VTOR MMIO32(SCB_BASE + 0x08U)
#define SCB_AIRCR MMIO32(SCB_BASE + 0x0CU)
#define SCB_SCR MMIO32(SCB_BASE + 0x10U)
#define SCB_CCR MMIO32(SCB_BASE + 0x14U)
/* Priority byte of system handler 4 (memory management) to 15 (SysTick). */
#define SCB_SHPR(exception) MMIO8(SCB_BASE + 0x18U + (exception)-4U)
#define SCB_SHCSR MMIO32(SCB_BASE + 0x24U)

#define SCB_ICSR_PENDSTSET BIT(26)
#define SCB_ICSR_PENDSVSET BIT(28)
#define SCB_ICSR_NMIPENDSET BIT(31)

#define SCB_AIRCR_VECTKEY (0x05FAU << 16)
#define SCB_AIRCR_PRIGROUP_MASK (7U << 8)
/* One bit of pre-emption priority, the three below it sub-priority. */
#define SCB_AIRCR_PRIGROUP_GROUP2_SUB8 (6U << 8)
#define SCB_AIRCR_SYSRESETREQ BIT(2)

#define SCB_CCR_DIV_0_TRP BIT(4)

#define EXCEPTION_SYSTICK 15U

#define NVIC_ISER(n) MMIO32(NVIC_BASE + 0x000U + 4U * (n))
#define NVIC_ICER(n) MMIO32(NVIC_BASE + 0x080U + 4U * (n))
#define NVIC_ISPR(n) MMIO32(NVIC_BASE + 0x100U + 4U * (n))
#define NVIC_ICPR(n) MMIO32(NVIC_BASE + 0x180U + 4U * (n))
#define NVIC_IPR(irq) MMIO8(NVIC_BASE + 0x300U + (irq))

/* The STM32F10x implements the top four bits of every priority byte. */
#define NVIC_PRIORITY_BITS 4U

/* Interrupt numbers of the STM32F103 (RM0008 table 63). */
#define NVIC_RTC_IRQ 3U
#define NVIC_EXTI0_IRQ 6U
#define NVIC_ADC1_2_IRQ 18U
#define NVIC_TIM1_BRK_IRQ 24U
#define NVIC_TIM1_UP_IRQ 25U
#define NVIC_TIM1_TRG_COM_IRQ 26U
#define NVIC_TIM1_CC_IRQ 27U
#define NVIC_TIM2_IRQ 28U
#define NVIC_TIM3_IRQ 29U
#define NVIC_TIM4_IRQ 30U
#define NVIC_SPI1_IRQ 35U
#define NVIC_SPI2_IRQ 36U
#define NVIC_USART1_IRQ 37U
#define NVIC_USART2_IRQ 38U
#define NVIC_USART3_IRQ 39U
#define NVIC_IRQ_COUNT 60U /* up to DMA2 channels 4-5 of the larger parts */

#define STK_CSR MMIO32(SYS_TICK_BASE + 0x00U)
#define STK_RVR MMIO32(SYS_TICK_BASE + 0x04U)
#define STK_CVR MMIO32(SYS_TICK_BASE + 0x08U)
#define STK_CALIB MMIO32(SYS_TICK_BASE + 0x0CU)

#define STK_CSR_ENABLE BIT(0)
#define STK_CSR_TICKINT BIT(1)
#define STK_CSR_CLKSOURCE_AHB BIT(2) /* clear: AHB / 8 */
#define STK_CSR_COUNTFLAG BIT(16)
#define STK_RVR_RELOAD_MASK 0x00FFFFFFU

#endif /* STM32F1_SCB_H */
