#ifndef STM32F1_ADC_H
#define STM32F1_ADC_H

/* Analog-to-digital converters (RM0008 section 11.12). */

#include "stm32f1/memorymap.h"

#define ADC_SR(adc) MMIO32((adc) + 0x00U)
#define ADC_CR1(adc) MMIO32((adc) + 0x04U)
#define ADC_CR2(adc) MMIO32((adc) + 0x08U)
#define ADC_SMPR1(adc) MMIO32((adc) + 0x0CU) /* channels 10 to 17 */
#define ADC_SMPR2(adc) MMIO32((adc) + 0x10U) /* channels 0 to 9 */
#define ADC_SQR1(adc) MMIO32((adc) + 0x2CU)
#define ADC_SQR2(adc) MMIO32((adc) + 0x30U)
#define ADC_SQR3(adc) MMIO32((adc) + 0x34U)
#define ADC_DR(adc) MMIO32((adc) + 0x4CU)

#define ADC_SR_AWD BIT(0)
#define ADC_SR_EOC BIT(1)
#define ADC_SR_STRT BIT(4)

#define ADC_CR1_SCAN BIT(8)
#define ADC_CR1_DUALMOD_MASK (0xFU << 16) /* 0: independent converters */

#define ADC_CR2_ADON BIT(0)
#define ADC_CR2_CONT BIT(1)
#define ADC_CR2_CAL BIT(2)
#define ADC_CR2_RSTCAL BIT(3)
#define ADC_CR2_ALIGN_LEFT BIT(11)
#define ADC_CR2_EXTSEL_MASK (7U << 17)
#define ADC_CR2_EXTSEL_SWSTART (7U << 17)
#define ADC_CR2_EXTTRIG BIT(20)
#define ADC_CR2_SWSTART BIT(22)
#define ADC_CR2_TSVREFE BIT(23)

/* Sample time of a channel: 3 bits each, ten channels per SMPR register. */
#define ADC_SMPR_SHIFT(channel) (((channel) % 10U) * 3U)
#define ADC_SMPR_MASK 7U
#define ADC_SMPR_55_5_CYCLES 5U
/* Sequence length (minus one) and the first conversion of the sequence. */
#define ADC_SQR1_L_MASK (0xFU << 20)
#define ADC_SQR3_SQ1_MASK 0x1FU

#endif /* STM32F1_ADC_H */
