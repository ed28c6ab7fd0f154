/* Software alarms on a timer's tick. */

#include "vn/timer/alarm.h"

#include "vn/interrupts.h"
#include "vn/timer/alarm_inst.h"
#include "vn/timer/timer.h"

vn_alarm_t vn_alarm0;

/* All zero. A period of 0 is what marks a slot as free, so an alarm in use must not have that
   period. */
static const vn_alarm_slot_t free_slot;

/* A stopped alarm, or a one-shot that has fired, still counts as in use until it is cleared. */
static uint8_t alarm_inUse(const vn_alarm_t* alarm, uint8_t slot) {
    return alarm != 0 && slot < VN_ALARM_SLOT_COUNT && alarm->slots[slot].period != 0;
}

void vn_alarm_init(vn_alarm_t* alarm, struct vn_timer* timer) {
    /* The earlier mask is put back at the end instead of simply enabling interrupts, so a caller
       that had them masked keeps them masked. */
    uint32_t mask = popInterrupts();
    uint8_t slot;
    disableInterrupts();
    alarm->timer = timer;
    for (slot = 0; slot < VN_ALARM_SLOT_COUNT; ++slot)
        alarm->slots[slot] = free_slot;
    pushInterrupts(mask);
}

int8_t vn_alarm_create(vn_alarm_t* alarm, uint32_t period_us, uint8_t active, uint8_t repeat,
                       vn_alarm_callback_t callback, void* argument, uint8_t* slot) {
    uint32_t tickLength = alarm->timer ? vn_timer_tickLength(alarm->timer) : 0;
    vn_alarm_tick_t ticks;
    int8_t result = VN_ALARM_ERROR_NO_FREE_SLOT;
    uint32_t mask;
    uint8_t candidate;

    if (tickLength == 0)
        return VN_ALARM_ERROR_NO_TICK;
    /* Rounded down to whole ticks: with a tick of 1000 us, 2500 becomes 2. Anything shorter than a
       tick is raised to 1, since 0 would mean a free slot. */
    ticks = period_us / tickLength;
    if (ticks == 0)
        ticks = 1;

    /* Search and fill share one masked stretch, so the tick cannot see a half-written slot and an
       interrupt cannot claim the same one. */
    mask = popInterrupts();
    disableInterrupts();
    for (candidate = 0; candidate < VN_ALARM_SLOT_COUNT; ++candidate) {
        vn_alarm_slot_t* entry = &alarm->slots[candidate];
        if (entry->period != 0)
            continue;
        entry->remaining = ticks;
        entry->period = ticks;
        entry->active = active;
        entry->repeat = repeat;
        entry->callback = callback;
        entry->argument = argument;
        *slot = candidate;
        result = 0;
        break;
    }
    pushInterrupts(mask);
    return result;
}

int8_t vn_alarm_start(vn_alarm_t* alarm, uint8_t slot) {
    uint32_t mask;
    if (!alarm_inUse(alarm, slot))
        return VN_ALARM_ERROR_NOT_IN_USE;
    mask = popInterrupts();
    disableInterrupts();
    /* Counts a full period from now, even if the alarm was already running. */
    alarm->slots[slot].remaining = alarm->slots[slot].period;
    alarm->slots[slot].active = 1;
    pushInterrupts(mask);
    return 0;
}

int8_t vn_alarm_stop(vn_alarm_t* alarm, uint8_t slot) {
    if (!alarm_inUse(alarm, slot))
        return VN_ALARM_ERROR_NOT_IN_USE;
    /* One byte is stored, so nothing is masked; the slot keeps its period and callback for
       vn_alarm_start(). */
    alarm->slots[slot].active = 0;
    return 0;
}

/* Freeing a slot writes several fields the tick reads, so it is done with
 * interrupts masked even for a slot that is not active. */
int8_t vn_alarm_clear(vn_alarm_t* alarm, uint8_t slot) {
    uint32_t mask;
    if (!alarm_inUse(alarm, slot))
        return VN_ALARM_ERROR_NOT_IN_USE;
    mask = popInterrupts();
    disableInterrupts();
    alarm->slots[slot] = free_slot;
    pushInterrupts(mask);
    return 0;
}

int8_t vn_alarm_destroy(vn_alarm_t* alarm, uint8_t slot) {
    return vn_alarm_clear(alarm, slot);
}

uint8_t vn_alarm_exists(const vn_alarm_t* alarm, uint8_t slot) {
    return alarm_inUse(alarm, slot);
}

void vn_alarm_update(vn_alarm_t* alarm) {
    uint8_t slot;
    for (slot = 0; slot < VN_ALARM_SLOT_COUNT; ++slot) {
        vn_alarm_slot_t* entry = &alarm->slots[slot];
        if (!entry->active || entry->period == 0)
            continue;
        /* The count starts at the period, which is at least 1, so a 2-tick alarm fires on the
           second update and the decrement does not wrap. */
        if (--entry->remaining != 0)
            continue;
        /* Rearmed before the callback, so that what the callback does to
         * its own slot (stop it, start it again) is what stays. */
        entry->remaining = entry->period;
        /* A one-shot goes inactive here but keeps its slot, ready for vn_alarm_start() or
           vn_alarm_clear(). */
        entry->active = entry->repeat;
        if (entry->callback)
            entry->callback(entry->argument);
    }
}
