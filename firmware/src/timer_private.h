#ifndef VN_TIMER_PRIVATE_H
#define VN_TIMER_PRIVATE_H

/* What the timer module's tick and its input capture share. */

#include "vn/timer/timer.h"

/* Timer interrupts: pre-emption 0, below the UARTs in sub-priority. */
#define TIMER_IRQ_SUB_PRIORITY 1U

/* Non-zero for vn_timer0, vn_timer1 and vn_timer3. */
uint8_t vn_timer_known(const vn_timer_t* timer);
/* One tick more since the latest capture, on every channel. */
void vn_timer_countCaptureTick(vn_timer_t* timer);
/* Records the captures whose flags are among `pending` (raised and enabled):
 * only the first in channel order when `firstOnly` is non-zero. */
void vn_timer_serveCaptures(vn_timer_t* timer, uint32_t pending, uint8_t firstOnly);

#endif /* VN_TIMER_PRIVATE_H */
