#ifndef STM32F1_TIM_H
#define STM32F1_TIM_H

/* Advanced-control timer 1 and general-purpose timers 2 to 4
 * (RM0008 sections 14.4 and 15.4); the registers below sit at the same
 * offsets in both kinds. */

#include "stm32f1/memorymap.h"

#define TIM_CR1(tim) MMIO32((tim) + 0x00U)
#define TIM_CR2(tim) MMIO32((tim) + 0x04U)
#define TIM_SMCR(tim) MMIO32((tim) + 0x08U)
#define TIM_DIER(tim) MMIO32((tim) + 0x0CU)
#define TIM_SR(tim) MMIO32((tim) + 0x10U)
#define TIM_EGR(tim) MMIO32((tim) + 0x14U)
#define TIM_CCMR1(tim) MMIO32((tim) + 0x18U)
#define TIM_CCMR2(tim) MMIO32((tim) + 0x1CU)
#define TIM_CCER(tim) MMIO32((tim) + 0x20U)
#define TIM_CNT(tim) MMIO32((tim) + 0x24U)
#define TIM_PSC(tim) MMIO32((tim) + 0x28U)
#define TIM_ARR(tim) MMIO32((tim) + 0x2CU)
#define TIM_RCR(tim) MMIO32((tim) + 0x30U)
#define TIM_CCR1(tim) MMIO32((tim) + 0x34U)
#define TIM_CCR2(tim) MMIO32((tim) + 0x38U)
#define TIM_CCR3(tim) MMIO32((tim) + 0x3CU)
#define TIM_CCR4(tim) MMIO32((tim) + 0x40U)
#define TIM_BDTR(tim) MMIO32((tim) + 0x44U)
/* Capture/compare register of channel 1 to 4. */
#define TIM_CCR(tim, channel) MMIO32((tim) + 0x34U + 4U * ((channel)-1U))

#define TIM2_CR1 TIM_CR1(TIM2_BASE)
#define TIM2_DIER TIM_DIER(TIM2_BASE)
#define TIM2_SR TIM_SR(TIM2_BASE)
#define TIM2_EGR TIM_EGR(TIM2_BASE)
#define TIM2_CNT TIM_CNT(TIM2_BASE)
#define TIM2_PSC TIM_PSC(TIM2_BASE)
#define TIM2_ARR TIM_ARR(TIM2_BASE)

#define TIM_CR1_CEN BIT(0)
#define TIM_CR1_UDIS BIT(1)
#define TIM_CR1_URS BIT(2)
#define TIM_CR1_OPM BIT(3)
#define TIM_CR1_DIR_DOWN BIT(4) /* clear: counts up */
#define TIM_CR1_CMS_MASK (3U << 5)
#define TIM_CR1_ARPE BIT(7)
#define TIM_CR1_CKD_MASK (3U << 8)

#define TIM_DIER_UIE BIT(0)
#define TIM_DIER_CCIE(channel) BIT(channel) /* channel 1 to 4 */

#define TIM_SR_UIF BIT(0)
#define TIM_SR_CCIF(channel) BIT(channel) /* channel 1 to 4 */
#define TIM_SR_CCOF(channel) BIT((channel) + 8U)

#define TIM_EGR_UG BIT(0)

/* Capture/compare mode, per channel: a byte in CCMR1 (channels 1, 2) or
 * CCMR2 (channels 3, 4). */
#define TIM_CCMR_CCS_MASK 3U
#define TIM_CCMR_CCS_INPUT_DIRECT 1U /* ICx mapped on TIx */
#define TIM_CCMR_ICPSC_MASK (3U << 2)
#define TIM_CCMR_ICF_MASK (0xFU << 4)

/* Capture/compare enable: four bits per channel. */
#define TIM_CCER_CCE(channel) BIT(4U * ((channel)-1U))
#define TIM_CCER_CCP(channel) BIT(4U * ((channel)-1U) + 1U) /* set: falling edge */

#define TIM_BDTR_MOE BIT(15)

#endif /* STM32F1_TIM_H */
