/* Tick counts between block steps. */

#include "vn/timer/deltat.h"

#include "vn/interrupts.h"
#include "vn/timer/timer.h"

vn_deltaT_t vn_deltaT0;

static uint32_t deltaT_count(const vn_deltaT_t* counter) {
    uint32_t mask = popInterrupts();
    uint32_t count;
    disableInterrupts();
    count = counter->count;
    pushInterrupts(mask);
    return count;
}

void vn_deltaT_init(vn_deltaT_t* counter, struct vn_timer* timer) {
    counter->timer = timer;
    counter->count = 0;
}

void vn_deltaT_update(vn_deltaT_t* counter) {
    ++counter->count;
}

void vn_deltaT_reset(vn_deltaT_t* counter, uint32_t* stamp) {
    *stamp = deltaT_count(counter);
}

uint32_t vn_deltaT_measure(vn_deltaT_t* counter, uint32_t* stamp, uint8_t update) {
    uint32_t count = deltaT_count(counter);
    uint32_t ticks = count - *stamp;
    if (update)
        *stamp = count;
    return ticks * vn_timer_tickLength(counter->timer);
}
