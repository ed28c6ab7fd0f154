#ifndef VN_RTC_H
#define VN_RTC_H

/* The real-time clock, counting from the internal 40 kHz low-speed
 * oscillator (nominal: it varies between boards). */

#include "vn/stdtypes.h"

/* Results besides 0. */
#define VN_RTC_NULL_ARGUMENT 1U
#define VN_RTC_BAD_RATE 2U
/* The clock domain did not answer in time. */
#define VN_RTC_TIMEOUT 3U

/* Resets the backup domain and lets the counter count `countsPerSecond`
 * (1 to 40 000) times a second. */
uint8_t vn_rtc_init(uint16_t countsPerSecond);
uint8_t vn_rtc_cnt(uint32_t* count);
/* Sets the counter to 0. */
uint8_t vn_rtc_reset(void);

#endif /* VN_RTC_H */
