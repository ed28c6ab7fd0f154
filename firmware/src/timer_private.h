#ifndef VN_TIMER_PRIVATE_H
#define VN_TIMER_PRIVATE_H

/* What the timer module gives its input capture (capture.c), which builds on
 * it; the timer's interrupts record the captures themselves. */

#include "vn/timer/timer.h"

/* Timer interrupts: pre-emption 0, below the UARTs in sub-priority. */
#define TIMER_IRQ_SUB_PRIORITY 1U

/* Non-zero for vn_timer0, vn_timer1 and vn_timer3. */
uint8_t vn_timer_known(const vn_timer_t* timer);

#endif /* VN_TIMER_PRIVATE_H */
