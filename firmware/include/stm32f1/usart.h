#ifndef STM32F1_USART_H
#define STM32F1_USART_H

/* Universal synchronous/asynchronous receiver-transmitters
 * (RM0008 section 27.6). */

#include "stm32f1/memorymap.h"

#define USART_SR(usart) MMIO32((usart) + 0x00U)
#define USART_DR(usart) MMIO32((usart) + 0x04U)
#define USART_BRR(usart) MMIO32((usart) + 0x08U)
#define USART_CR1(usart) MMIO32((usart) + 0x0CU)
#define USART_CR2(usart) MMIO32((usart) + 0x10U)
#define USART_CR3(usart) MMIO32((usart) + 0x14U)
#define USART_GTPR(usart) MMIO32((usart) + 0x18U)

#define USART1_SR USART_SR(USART1_BASE)
#define USART1_DR USART_DR(USART1_BASE)
#define USART1_BRR USART_BRR(USART1_BASE)
#define USART1_CR1 USART_CR1(USART1_BASE)
#define USART2_SR USART_SR(USART2_BASE)
#define USART2_DR USART_DR(USART2_BASE)
#define USART2_BRR USART_BRR(USART2_BASE)
#define USART2_CR1 USART_CR1(USART2_BASE)

#define USART_SR_PE BIT(0)
#define USART_SR_FE BIT(1)
#define USART_SR_NE BIT(2)
#define USART_SR_ORE BIT(3)
#define USART_SR_IDLE BIT(4)
#define USART_SR_RXNE BIT(5)
#define USART_SR_TC BIT(6)
#define USART_SR_TXE BIT(7)

#define USART_CR1_SBK BIT(0)
#define USART_CR1_RWU BIT(1)
#define USART_CR1_RE BIT(2)
#define USART_CR1_TE BIT(3)
#define USART_CR1_IDLEIE BIT(4)
#define USART_CR1_RXNEIE BIT(5)
#define USART_CR1_TCIE BIT(6)
#define USART_CR1_TXEIE BIT(7)
#define USART_CR1_PEIE BIT(8)
#define USART_CR1_PS BIT(9) /* set: odd parity */
#define USART_CR1_PCE BIT(10)
#define USART_CR1_M BIT(12) /* set: 9 data bits */
#define USART_CR1_UE BIT(13)

#define USART_CR2_STOP_MASK (3U << 12)
#define USART_CR2_STOP_1 (0U << 12)
#define USART_CR2_STOP_2 (2U << 12)

#define USART_CR3_RTSE BIT(8)
#define USART_CR3_CTSE BIT(9)

#endif /* STM32F1_USART_H */
