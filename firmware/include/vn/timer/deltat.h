#ifndef VN_TIMER_DELTAT_H
#define VN_TIMER_DELTAT_H

/* A free-running tick count for measuring the time between block steps. A
 * time stamp is a tick count the caller keeps (in a block's state). */

#include "vn/stdtypes.h"

struct vn_timer;

typedef struct {
    volatile uint32_t count;
    struct vn_timer* timer;
} vn_deltaT_t;

/* The board program's counter, counted on the system tick. */
extern vn_deltaT_t vn_deltaT0;

void vn_deltaT_init(vn_deltaT_t* counter, struct vn_timer* timer);
/* Adds one tick; called from the timer's tick. */
void vn_deltaT_update(vn_deltaT_t* counter);
/* Stores the current count in `stamp`. */
void vn_deltaT_reset(vn_deltaT_t* counter, uint32_t* stamp);
/* Microseconds since `stamp`, across a wrap of the count too; with `update`
 * non-zero the stamp moves to the current count. */
uint32_t vn_deltaT_measure(vn_deltaT_t* counter, uint32_t* stamp, uint8_t update);

#endif /* VN_TIMER_DELTAT_H */
