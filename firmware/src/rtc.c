/* The real-time clock (RM0008 sections 18 and 6.3.9). Its registers sit
 * behind a slow bus: a write is done when RTOFF is set again. */

#include "vn/rtc.h"

#include "stm32f1/rcc.h"
#include "stm32f1/rtc.h"

#define RTC_OSCILLATOR_HZ 40000UL
/* The oscillator starts within 100 us and a register write takes three
 * of its cycles; this bound only ends a wait on a clock that never runs
 * (QEMU's reads 0). */
#define RTC_POLLS 100000UL

static uint8_t rtc_wait(volatile uint32_t* reg, uint32_t flag) {
    uint32_t polls;
    for (polls = 0; polls < RTC_POLLS; ++polls)
        if (*reg & flag)
            return 0;
    return VN_RTC_TIMEOUT;
}

/* Writes to the prescaler and counter need configuration mode. */
static uint8_t rtc_configure(volatile uint32_t* high, volatile uint32_t* low, uint32_t value) {
    uint8_t result = rtc_wait(&RTC_CRL, RTC_CRL_RTOFF);
    if (result != 0)
        return result;
    RTC_CRL |= RTC_CRL_CNF;
    *high = value >> 16;
    *low = value & 0xFFFFU;
    RTC_CRL &= ~RTC_CRL_CNF;
    MMIO_WRITTEN(RTC_CRL);
    return rtc_wait(&RTC_CRL, RTC_CRL_RTOFF);
}

uint8_t vn_rtc_init(uint16_t countsPerSecond) {
    uint8_t result;
    if (countsPerSecond == 0 || countsPerSecond > RTC_OSCILLATOR_HZ)
        return VN_RTC_BAD_RATE;
    RCC_APB1ENR |= RCC_APB1ENR_PWREN | RCC_APB1ENR_BKPEN;
    PWR_CR |= PWR_CR_DBP;
    RCC_BDCR |= RCC_BDCR_BDRST;
    RCC_BDCR &= ~RCC_BDCR_BDRST;
    RCC_CSR |= RCC_CSR_LSION;
    MMIO_WRITTEN(RCC_CSR);
    result = rtc_wait(&RCC_CSR, RCC_CSR_LSIRDY);
    if (result != 0)
        return result;
    RCC_BDCR = (RCC_BDCR & ~RCC_BDCR_RTCSEL_MASK) | RCC_BDCR_RTCSEL_LSI | RCC_BDCR_RTCEN;
    /* The flag is set again once the registers are synchronised with the
     * clock domain. */
    RTC_CRL &= ~RTC_CRL_RSF;
    MMIO_WRITTEN(RTC_CRL);
    result = rtc_wait(&RTC_CRL, RTC_CRL_RSF);
    if (result != 0)
        return result;
    return rtc_configure(&RTC_PRLH, &RTC_PRLL, RTC_OSCILLATOR_HZ / countsPerSecond - 1U);
}

uint8_t vn_rtc_cnt(uint32_t* count) {
    uint32_t high;
    uint32_t low;
    if (count == 0)
        return VN_RTC_NULL_ARGUMENT;
    /* The low half may carry into the high half between the two reads. */
    do {
        high = RTC_CNTH & 0xFFFFU;
        low = RTC_CNTL & 0xFFFFU;
    } while (high != (RTC_CNTH & 0xFFFFU));
    *count = (high << 16) | low;
    return 0;
}

uint8_t vn_rtc_reset(void) {
    return rtc_configure(&RTC_CNTH, &RTC_CNTL, 0);
}
