#ifndef STM32F1_RTC_H
#define STM32F1_RTC_H

/* Real-time clock, power control and backup domain
 * (RM0008 sections 18.4, 5.4 and 6.4). */

#include "stm32f1/memorymap.h"

#define RTC_CRH MMIO32(RTC_BASE + 0x00U)
#define RTC_CRL MMIO32(RTC_BASE + 0x04U)
#define RTC_PRLH MMIO32(RTC_BASE + 0x08U)
#define RTC_PRLL MMIO32(RTC_BASE + 0x0CU)
#define RTC_DIVH MMIO32(RTC_BASE + 0x10U)
#define RTC_DIVL MMIO32(RTC_BASE + 0x14U)
#define RTC_CNTH MMIO32(RTC_BASE + 0x18U)
#define RTC_CNTL MMIO32(RTC_BASE + 0x1CU)
#define RTC_ALRH MMIO32(RTC_BASE + 0x20U)
#define RTC_ALRL MMIO32(RTC_BASE + 0x24U)

#define RTC_CRH_SECIE BIT(0)
#define RTC_CRH_ALRIE BIT(1)
#define RTC_CRH_OWIE BIT(2)

#define RTC_CRL_SECF BIT(0)
#define RTC_CRL_ALRF BIT(1)
#define RTC_CRL_OWF BIT(2)
#define RTC_CRL_RSF BIT(3)
#define RTC_CRL_CNF BIT(4)
#define RTC_CRL_RTOFF BIT(5)

#define PWR_CR MMIO32(PWR_BASE + 0x00U)
#define PWR_CSR MMIO32(PWR_BASE + 0x04U)

#define PWR_CR_DBP BIT(8)

/* Backup data registers 1 to 10. */
#define BKP_DR(n) MMIO32(BKP_BASE + 4U * (n))

#endif /* STM32F1_RTC_H */
