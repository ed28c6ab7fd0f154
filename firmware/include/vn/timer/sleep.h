#ifndef VN_TIMER_SLEEP_H
#define VN_TIMER_SLEEP_H

/* Busy waits on the core's system timer. */

#include "vn/stdtypes.h"

void vn_usleep(uint32_t microseconds);
void vn_msleep(uint32_t milliseconds);
/* Waits `count` units, of which `unitsPer10ms` make 10 ms. */
void vn_sleep_impl(uint32_t count, uint32_t unitsPer10ms);

#endif /* VN_TIMER_SLEEP_H */
