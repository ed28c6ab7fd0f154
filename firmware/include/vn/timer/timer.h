#ifndef VN_TIMER_TIMER_H
#define VN_TIMER_TIMER_H

/* Hardware timers that tick at a fixed period: vn_timer0 drives
 * general-purpose timer 2 (the board program's 500 us system tick),
 * vn_timer1 advanced timer 1 and vn_timer3 general-purpose timer 3. */

#include "vn/stdtypes.h"

#define VN_TIMER_ONE_SHOT 0
#define VN_TIMER_PERIODIC 1
/* Reserved; vn_timer_init refuses it. */
#define VN_TIMER_MODE_REFUSED 2

#define VN_TIMER_ERROR_NOT_A_TIMER (-1)
#define VN_TIMER_ERROR_REFUSED (-4)

#define VN_TIMER_CAPTURE_CHANNELS 4
/* What vn_timer_input_capture_get reports before two captures. */
#define VN_TIMER_NO_CAPTURE 65535U

typedef void (*vn_timer_callback_t)(void);

/* One input-capture channel: the counter values of the last two captures and
 * the ticks between them and since the latest. */
typedef struct {
    uint16_t previous;
    uint16_t latest;
    uint32_t ticksBetween;
    uint32_t ticksSince;
} vn_timer_capture_t;

typedef struct vn_timer {
    uint32_t tickLength; /* microseconds */
    vn_timer_callback_t callback;
    uint8_t mode;
    uintptr_t peripheral; /* base address of the timer's registers */
    uint16_t autoReload;
    uint8_t initialised;
    vn_timer_capture_t capture[VN_TIMER_CAPTURE_CHANNELS];
} vn_timer_t;

extern vn_timer_t vn_timer0;
extern vn_timer_t vn_timer1;
extern vn_timer_t vn_timer3;

/* Sets `timer` up to tick every `period_us` microseconds, counting the 36 MHz
 * timer clock divided by `prescaler` (0 counts as 1), and calls `callback`
 * (may be null) on every tick from the timer's interrupt. The timer stays
 * stopped. Refused (-4) for mode 2 and for a period the 16-bit counter
 * cannot hold at that prescaler; -1 for an object that is not a timer. */
int8_t vn_timer_init(vn_timer_t* timer, uint16_t prescaler, uint32_t period_us, uint8_t mode,
                     vn_timer_callback_t callback);
int8_t vn_timer_start(vn_timer_t* timer);
int8_t vn_timer_stop(vn_timer_t* timer);
/* Sets the counter to 0. */
int8_t vn_timer_reset(vn_timer_t* timer);
/* The tick length in microseconds. */
uint32_t vn_timer_tickLength(const vn_timer_t* timer);

/* Captures the counter on every rising (with `fallingEdge` non-zero: falling)
 * edge at the pin of `channel` (1 to 4): PA0 to PA3 for vn_timer0, PE9, PE11,
 * PE13, PE14 for vn_timer1, PA6, PA7, PB0, PB1 for vn_timer3. A timer not set
 * up yet starts ticking every 500 us. -4 for another channel. */
int8_t vn_timer_input_capture_init(vn_timer_t* timer, uint8_t channel, uint8_t fallingEdge);
/* The time between the last two captures of `channel` in microseconds, or
 * 65535 before there were two. */
int8_t vn_timer_input_capture_get(const vn_timer_t* timer, uint8_t channel, uint32_t* period_us);
/* Stops the channel's capture interrupt. */
int8_t vn_timer_input_capture_stop(vn_timer_t* timer, uint8_t channel);

/* Interrupt handlers: the update events (and for timers 2 and 3 the
 * captures), and timer 1's captures. */
void tim2_isr(void);
void tim3_isr(void);
void tim1_up_isr(void);
void tim1_cc_isr(void);

#endif /* VN_TIMER_TIMER_H */
