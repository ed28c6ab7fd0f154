#ifndef VN_TIMER_SYNCEDEXEC_H
#define VN_TIMER_SYNCEDEXEC_H

/* Synchronized execution: gives every step of a dataflow program a fixed
 * period. A step calls vn_syncedExec_reset first and vn_syncedExec_sync last;
 * sync returns once the period has elapsed, running the wait callback (the
 * Modbus poll) meanwhile, at least once per step. */

#include "vn/stdtypes.h"
#include "vn/timer/alarm.h"

typedef struct {
    vn_alarm_t* alarm;
    uint8_t slot;
    volatile uint8_t elapsed; /* set by the alarm slot when the period is over */
} vn_syncedExec_handle_t;

/* Runs while a step waits for the end of its period. */
typedef void (*vn_syncedExec_callback_t)(void);

/* Takes a slot of `alarm` for periods of `period_us` microseconds and stores
 * its number in `slot`. 0 on success, -1 when the alarm has no free slot, -3
 * when its timer does not tick; a handle without a slot never waits. */
int8_t vn_syncedExec_init(vn_syncedExec_handle_t* handle, vn_alarm_t* alarm, uint32_t period_us,
                          uint8_t* slot);
/* Starts the period anew. */
int8_t vn_syncedExec_reset(vn_syncedExec_handle_t* handle);
/* Waits for the end of the period; `wait` may be null. */
void vn_syncedExec_sync(vn_syncedExec_handle_t* handle, vn_syncedExec_callback_t wait);
/* Gives the slot back. */
int8_t vn_syncedExec_done(vn_syncedExec_handle_t* handle);
/* The slot's callback; `handle` is the vn_syncedExec_handle_t. */
void vn_syncedExec_alarmCallback(void* handle);

#endif /* VN_TIMER_SYNCEDEXEC_H */
