/* Input capture: the time between edges at a timer channel's pin. It builds on
 * the timer module, whose interrupts record each capture (timer.c). */

#include "stm32f1/gpio.h"
#include "stm32f1/scb.h"
#include "stm32f1/tim.h"
#include "timer_private.h"
#include "vn/interrupts.h"
#include "vn/system.h"

#define CAPTURE_DEFAULT_PRESCALER 1U
#define CAPTURE_DEFAULT_PERIOD_US 500U

static const vn_timer_capture_t cleared_capture;

static uint8_t capture_channelValid(uint8_t channel) {
    return channel >= 1 && channel <= VN_TIMER_CAPTURE_CHANNELS;
}

/* The pin of a channel: timer 2 on PA0 to PA3, timer 1 (fully remapped) on
 * PE9, PE11, PE13, PE14, timer 3 (not remapped) on PA6, PA7, PB0, PB1. */
static void capture_pin(const vn_timer_t* timer, uint8_t channel, uintptr_t* port, uint8_t* pin) {
    static const uint8_t timer1Pins[VN_TIMER_CAPTURE_CHANNELS] = {9, 11, 13, 14};
    static const uint8_t timer3Pins[VN_TIMER_CAPTURE_CHANNELS] = {6, 7, 0, 1};
    if (timer == &vn_timer0) {
        *port = GPIOA_BASE;
        *pin = (uint8_t)(channel - 1U);
    } else if (timer == &vn_timer1) {
        *port = GPIOE_BASE;
        *pin = timer1Pins[channel - 1U];
    } else {
        *port = channel <= 2 ? GPIOA_BASE : GPIOB_BASE;
        *pin = timer3Pins[channel - 1U];
    }
}

static void capture_floatingInput(uintptr_t port, uint8_t pin) {
    volatile uint32_t* config = pin < 8 ? &GPIO_CRL(port) : &GPIO_CRH(port);
    *config = (*config & ~(GPIO_CR_FIELD_MASK << GPIO_CR_SHIFT(pin))) |
              ((GPIO_MODE_INPUT | GPIO_CNF_INPUT_FLOAT) << GPIO_CR_SHIFT(pin));
}

int8_t vn_timer_input_capture_init(vn_timer_t* timer, uint8_t channel, uint8_t fallingEdge) {
    volatile uint32_t* mode;
    unsigned shift;
    uintptr_t base;
    uintptr_t port;
    uint8_t pin;
    uint32_t mask;

    if (!vn_timer_known(timer))
        return VN_TIMER_ERROR_NOT_A_TIMER;
    if (!capture_channelValid(channel))
        return VN_TIMER_ERROR_REFUSED;
    if (!timer->initialised && (vn_timer_init(timer, CAPTURE_DEFAULT_PRESCALER, CAPTURE_DEFAULT_PERIOD_US,
                                              VN_TIMER_PERIODIC, 0) != 0 ||
                                vn_timer_start(timer) != 0))
        return VN_TIMER_ERROR_REFUSED;
    base = timer->peripheral;

    /* Direct input, no prescaler, no filter; the mode can only change while
     * the channel is off. */
    TIM_CCER(base) &= ~(TIM_CCER_CCE(channel) | TIM_CCER_CCP(channel));
    mode = channel <= 2 ? &TIM_CCMR1(base) : &TIM_CCMR2(base);
    shift = ((channel - 1U) & 1U) * 8U;
    *mode = (*mode & ~(0xFFU << shift)) | (TIM_CCMR_CCS_INPUT_DIRECT << shift);
    TIM_CCER(base) |= TIM_CCER_CCE(channel) | (fallingEdge ? TIM_CCER_CCP(channel) : 0U);
    if (timer == &vn_timer1)
        nvic_enable_irq(NVIC_TIM1_CC_IRQ, 0, TIMER_IRQ_SUB_PRIORITY);
    capture_pin(timer, channel, &port, &pin);
    capture_floatingInput(port, pin);

    mask = popInterrupts();
    disableInterrupts();
    timer->capture[channel - 1U] = cleared_capture;
    pushInterrupts(mask);
    TIM_SR(base) = ~TIM_SR_CCIF(channel);
    TIM_DIER(base) |= TIM_DIER_CCIE(channel);
    return 0;
}

int8_t vn_timer_input_capture_get(const vn_timer_t* timer, uint8_t channel, uint32_t* period_us) {
    vn_timer_capture_t capture;
    uint32_t autoReload = timer->autoReload;
    uint32_t period;
    float fraction;
    uint32_t mask;

    if (!vn_timer_known(timer))
        return VN_TIMER_ERROR_NOT_A_TIMER;
    if (!capture_channelValid(channel))
        return VN_TIMER_ERROR_REFUSED;
    if (autoReload == 0) {
        *period_us = VN_TIMER_NO_CAPTURE;
        return 0;
    }
    mask = popInterrupts();
    disableInterrupts();
    capture = timer->capture[channel - 1U];
    pushInterrupts(mask);

    /* Whole ticks between the two captures, plus the counts from the
     * previous capture to the end of its tick and from the start of the
     * latest's tick; unsigned arithmetic keeps captures in one tick right. */
    fraction = (float)(autoReload - capture.previous + capture.latest) / (float)autoReload;
    period = (capture.ticksBetween - 1U) * timer->tickLength + 1U +
             (uint32_t)(fraction * (float)timer->tickLength);
    *period_us = period <= 1U ? VN_TIMER_NO_CAPTURE : period;
    return 0;
}

int8_t vn_timer_input_capture_stop(vn_timer_t* timer, uint8_t channel) {
    if (!vn_timer_known(timer))
        return VN_TIMER_ERROR_NOT_A_TIMER;
    if (!capture_channelValid(channel))
        return VN_TIMER_ERROR_REFUSED;
    if (timer->initialised)
        TIM_DIER(timer->peripheral) &= ~TIM_DIER_CCIE(channel);
    return 0;
}
