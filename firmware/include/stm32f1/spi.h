#ifndef STM32F1_SPI_H
#define STM32F1_SPI_H

/* Serial peripheral interfaces (RM0008 section 25.5). */

#include "stm32f1/memorymap.h"

#define SPI_CR1(spi) MMIO32((spi) + 0x00U)
#define SPI_CR2(spi) MMIO32((spi) + 0x04U)
#define SPI_SR(spi) MMIO32((spi) + 0x08U)
#define SPI_DR(spi) MMIO32((spi) + 0x0CU)
#define SPI_CRCPR(spi) MMIO32((spi) + 0x10U)

#define SPI_CR1_CPHA BIT(0)
#define SPI_CR1_CPOL BIT(1)
#define SPI_CR1_MSTR BIT(2)
#define SPI_CR1_BR_MASK (7U << 3)
#define SPI_CR1_BR_DIV(log2_minus_1) ((uint32_t)(log2_minus_1) << 3) /* 0: /2 ... 7: /256 */
#define SPI_CR1_SPE BIT(6)
#define SPI_CR1_LSBFIRST BIT(7)
#define SPI_CR1_SSI BIT(8)
#define SPI_CR1_SSM BIT(9)
#define SPI_CR1_RXONLY BIT(10)
#define SPI_CR1_DFF BIT(11) /* set: 16-bit frames */
#define SPI_CR1_CRCEN BIT(13)
#define SPI_CR1_BIDIOE BIT(14)
#define SPI_CR1_BIDIMODE BIT(15)

#define SPI_SR_RXNE BIT(0)
#define SPI_SR_TXE BIT(1)
#define SPI_SR_MODF BIT(5)
#define SPI_SR_OVR BIT(6)
#define SPI_SR_BSY BIT(7)

#endif /* STM32F1_SPI_H */
