#ifndef VN_TIMER_ALARM_H
#define VN_TIMER_ALARM_H

/* Software alarms counted on a hardware timer's tick: four slots per alarm
 * object, each calling its callback when its period has run out. */

#include "vn/stdtypes.h"

#define VN_ALARM_SLOT_COUNT 4

/* A period in timer ticks. */
typedef uint32_t vn_alarm_tick_t;

typedef void (*vn_alarm_callback_t)(void *argument);

typedef struct {
	vn_alarm_tick_t remaining;
	vn_alarm_tick_t period; /* 0: the slot is free */
	uint8_t active;
	uint8_t repeat;
	vn_alarm_callback_t callback;
	void *argument;
} vn_alarm_slot_t;

struct vn_timer;

typedef struct {
	struct vn_timer *timer;
	vn_alarm_slot_t slots[VN_ALARM_SLOT_COUNT];
} vn_alarm_t;

#endif /* VN_TIMER_ALARM_H */
