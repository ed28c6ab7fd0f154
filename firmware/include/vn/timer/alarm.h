#ifndef VN_TIMER_ALARM_H
#define VN_TIMER_ALARM_H

/* Software alarms counted on a hardware timer's tick: four slots per alarm
 * object, each calling its callback when its period has run out. */

#include "vn/stdtypes.h"

#define VN_ALARM_SLOT_COUNT 4

#define VN_ALARM_ERROR_NO_FREE_SLOT (-1)
#define VN_ALARM_ERROR_NOT_IN_USE (-2)
/* The alarm is bound to no timer, or its timer has no tick length yet. */
#define VN_ALARM_ERROR_NO_TICK (-3)

/* A period in timer ticks. */
typedef uint32_t vn_alarm_tick_t;

typedef void (*vn_alarm_callback_t)(void* argument);

typedef struct {
    vn_alarm_tick_t remaining;
    vn_alarm_tick_t period; /* 0: the slot is free */
    uint8_t active;
    uint8_t repeat;
    vn_alarm_callback_t callback;
    void* argument;
} vn_alarm_slot_t;

struct vn_timer;

typedef struct {
    struct vn_timer* timer;
    vn_alarm_slot_t slots[VN_ALARM_SLOT_COUNT];
} vn_alarm_t;

/* Binds `alarm` to `timer` and frees every slot. */
void vn_alarm_init(vn_alarm_t* alarm, struct vn_timer* timer);
/* Takes the first free slot for a period of `period_us` microseconds (whole
 * ticks, at least one) and stores its number in `slot`. */
int8_t vn_alarm_create(vn_alarm_t* alarm, uint32_t period_us, uint8_t active, uint8_t repeat,
                       vn_alarm_callback_t callback, void* argument, uint8_t* slot);
/* Restarts the slot with its full period. */
int8_t vn_alarm_start(vn_alarm_t* alarm, uint8_t slot);
int8_t vn_alarm_stop(vn_alarm_t* alarm, uint8_t slot);
/* Frees the slot. */
int8_t vn_alarm_clear(vn_alarm_t* alarm, uint8_t slot);
int8_t vn_alarm_destroy(vn_alarm_t* alarm, uint8_t slot);
/* Non-zero while the slot is in use. */
uint8_t vn_alarm_exists(const vn_alarm_t* alarm, uint8_t slot);
/* Counts one tick down in every active slot; called from the timer's tick. */
void vn_alarm_update(vn_alarm_t* alarm);

#endif /* VN_TIMER_ALARM_H */
