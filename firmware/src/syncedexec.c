/* Synchronized execution: a fixed period for every dataflow step. */

#include "vn/timer/syncedexec.h"

#include "vn/interrupts.h"

/* A handle whose slot could not be taken: it never waits, so a program
 * without a period runs on rather than hanging in its first step. */
#define SYNCEDEXEC_NO_SLOT VN_ALARM_SLOT_COUNT

void vn_syncedExec_alarmCallback(void* handle) {
    vn_syncedExec_handle_t* synced = handle;
    synced->elapsed = 1;
    vn_alarm_stop(synced->alarm, synced->slot);
}

int8_t vn_syncedExec_init(vn_syncedExec_handle_t* handle, vn_alarm_t* alarm, uint32_t period_us,
                          uint8_t* slot) {
    uint8_t taken = SYNCEDEXEC_NO_SLOT;
    int8_t result = vn_alarm_create(alarm, period_us, 0, 0, vn_syncedExec_alarmCallback, handle, &taken);
    handle->alarm = alarm;
    handle->slot = taken;
    handle->elapsed = 0;
    *slot = taken;
    return result;
}

int8_t vn_syncedExec_reset(vn_syncedExec_handle_t* handle) {
    return vn_alarm_start(handle->alarm, handle->slot);
}

/* Takes the elapsed flag, if set. */
static uint8_t syncedExec_takeElapsed(vn_syncedExec_handle_t* handle) {
    uint32_t mask = popInterrupts();
    uint8_t elapsed;
    disableInterrupts();
    elapsed = handle->elapsed;
    handle->elapsed = 0;
    pushInterrupts(mask);
    return elapsed;
}

/* The wait callback runs at least once per step, also after a step that
 * outlasted its period: it serves the line, which would otherwise stay
 * unserved for as long as every step overruns. */
void vn_syncedExec_sync(vn_syncedExec_handle_t* handle, vn_syncedExec_callback_t wait) {
    if (!vn_alarm_exists(handle->alarm, handle->slot)) {
        if (wait)
            wait();
        return;
    }
    do {
        if (wait)
            wait();
    } while (!syncedExec_takeElapsed(handle));
}

int8_t vn_syncedExec_done(vn_syncedExec_handle_t* handle) {
    int8_t result = vn_alarm_destroy(handle->alarm, handle->slot);
    handle->slot = SYNCEDEXEC_NO_SLOT;
    return result;
}
