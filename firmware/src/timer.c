/* Hardware timer ticks and their interrupts, which also record the captures
 * that input capture (capture.c) sets up (RM0008 sections 14 and 15). */

#include "vn/timer/timer.h"

#include "stm32f1/gpio.h"
#include "stm32f1/rcc.h"
#include "stm32f1/scb.h"
#include "stm32f1/tim.h"
#include "timer_private.h"
#include "vn/system.h"

#define TIMER_COUNTS_PER_US (VN_TIMER_CLOCK_HZ / 1000000UL)
/* The counter stands still with an auto-reload value of 0, and holds at
 * most 65535 counts. */
#define TIMER_MIN_COUNTS 2UL
#define TIMER_MAX_COUNTS 65535UL

vn_timer_t vn_timer0;
vn_timer_t vn_timer1;
vn_timer_t vn_timer3;

/* Clocks the timer behind `timer` and gives its registers and update
 * interrupt; 0 for an object that is not a timer. */
static uintptr_t timer_power(const vn_timer_t* timer, uint8_t* irq) {
    if (timer == &vn_timer0) {
        RCC_APB1ENR |= RCC_APB1ENR_TIM2EN;
        *irq = NVIC_TIM2_IRQ;
        return TIM2_BASE;
    }
    if (timer == &vn_timer1) {
        RCC_APB2ENR |= RCC_APB2ENR_TIM1EN | RCC_APB2ENR_AFIOEN;
        afio_remap(AFIO_MAPR_TIM1_REMAP_MASK, AFIO_MAPR_TIM1_REMAP_FULL);
        *irq = NVIC_TIM1_UP_IRQ;
        return TIM1_BASE;
    }
    if (timer == &vn_timer3) {
        RCC_APB1ENR |= RCC_APB1ENR_TIM3EN;
        afio_remap(AFIO_MAPR_TIM3_REMAP_MASK, AFIO_MAPR_TIM3_REMAP_NONE);
        *irq = NVIC_TIM3_IRQ;
        return TIM3_BASE;
    }
    return 0;
}

uint8_t vn_timer_known(const vn_timer_t* timer) {
    return timer == &vn_timer0 || timer == &vn_timer1 || timer == &vn_timer3;
}

#ifdef VN_QEMU
/* QEMU models no timers (their registers read 0): the system tick of
 * vn_timer0 comes from SysTick instead, at the same period. */
static void systick_run(const vn_timer_t* timer, uint8_t on) {
    if (!on) {
        STK_CSR = 0;
        return;
    }
    STK_RVR = (VN_CORE_CLOCK_HZ / 1000000UL) * timer->tickLength - 1U;
    STK_CVR = 0;
    SCB_SHPR(EXCEPTION_SYSTICK) = nvic_priority(0, TIMER_IRQ_SUB_PRIORITY);
    STK_CSR = STK_CSR_CLKSOURCE_AHB | STK_CSR_TICKINT | STK_CSR_ENABLE;
}
#endif

static void timer_run(vn_timer_t* timer, uint8_t on) {
#ifdef VN_QEMU
    if (timer == &vn_timer0) {
        systick_run(timer, on);
        return;
    }
#endif
    if (on)
        TIM_CR1(timer->peripheral) |= TIM_CR1_CEN;
    else
        TIM_CR1(timer->peripheral) &= ~TIM_CR1_CEN;
}

int8_t vn_timer_init(vn_timer_t* timer, uint16_t prescaler, uint32_t period_us, uint8_t mode,
                     vn_timer_callback_t callback) {
    uint8_t irq = 0;
    uint64_t counts;
    uintptr_t base;

    if (!vn_timer_known(timer))
        return VN_TIMER_ERROR_NOT_A_TIMER;
    if (prescaler == 0)
        prescaler = 1;
    /* A period the 16-bit counter cannot hold would tick at another
     * period than the one every alarm and measurement assumes. */
    counts = (uint64_t)TIMER_COUNTS_PER_US * period_us / prescaler;
    if (mode == VN_TIMER_MODE_REFUSED || counts < TIMER_MIN_COUNTS || counts > TIMER_MAX_COUNTS)
        return VN_TIMER_ERROR_REFUSED;

    base = timer_power(timer, &irq);
    timer->peripheral = base;
    timer->autoReload = (uint16_t)(counts - 1U);
    TIM_CR1(base) &= ~(TIM_CR1_CEN | TIM_CR1_DIR_DOWN | TIM_CR1_CMS_MASK);
    TIM_ARR(base) = timer->autoReload;
    TIM_PSC(base) = (uint32_t)prescaler - 1U;
    /* The update event loads the prescaler at once; its flag is no tick. */
    TIM_EGR(base) = TIM_EGR_UG;
    TIM_SR(base) = ~TIM_SR_UIF;
    TIM_DIER(base) |= TIM_DIER_UIE;

    timer->tickLength = period_us;
    timer->callback = callback;
    timer->mode = mode;
    TIM_CNT(base) = 0;
    nvic_enable_irq(irq, 0, TIMER_IRQ_SUB_PRIORITY);
    timer->initialised = 1;
    return 0;
}

int8_t vn_timer_start(vn_timer_t* timer) {
    if (!vn_timer_known(timer) || !timer->initialised)
        return VN_TIMER_ERROR_NOT_A_TIMER;
    timer_run(timer, 1);
    return 0;
}

int8_t vn_timer_stop(vn_timer_t* timer) {
    if (!vn_timer_known(timer) || !timer->initialised)
        return VN_TIMER_ERROR_NOT_A_TIMER;
    timer_run(timer, 0);
    return 0;
}

int8_t vn_timer_reset(vn_timer_t* timer) {
    if (!vn_timer_known(timer) || !timer->initialised)
        return VN_TIMER_ERROR_NOT_A_TIMER;
    TIM_CNT(timer->peripheral) = 0;
    return 0;
}

uint32_t vn_timer_tickLength(const vn_timer_t* timer) {
    return timer->tickLength;
}

/* One tick more since the latest capture, on every channel. */
static void timer_countCaptureTick(vn_timer_t* timer) {
    uint8_t channel;
    for (channel = 0; channel < VN_TIMER_CAPTURE_CHANNELS; ++channel)
        ++timer->capture[channel].ticksSince;
}

/* Records the captures whose flags are among `pending` (raised and enabled):
 * only the first in channel order when `firstOnly` is non-zero. The channels
 * are set up by input capture (capture.c); what they record belongs to the
 * timer's interrupts. */
static void timer_serveCaptures(vn_timer_t* timer, uint32_t pending, uint8_t firstOnly) {
    uintptr_t base = timer->peripheral;
    uint8_t channel;
    if (!timer->initialised)
        return;
    for (channel = 1; channel <= VN_TIMER_CAPTURE_CHANNELS; ++channel) {
        vn_timer_capture_t* capture = &timer->capture[channel - 1U];
        if (!(pending & TIM_SR_CCIF(channel)))
            continue;
        capture->previous = capture->latest;
        capture->latest = (uint16_t)TIM_CCR(base, channel);
        capture->ticksBetween = capture->ticksSince;
        capture->ticksSince = 0;
        /* Reading the capture register clears the flag on the chip; cleared
         * here as well, so that the flag never outlives its capture. */
        TIM_SR(base) = ~TIM_SR_CCIF(channel);
        if (firstOnly)
            return;
    }
}

/* One tick of `timer`, in its interrupt. */
static void timer_tick(vn_timer_t* timer) {
    if (timer->callback)
        timer->callback();
    if (timer->mode == VN_TIMER_ONE_SHOT) {
        timer_run(timer, 0);
        TIM_CNT(timer->peripheral) = 0;
    }
    timer_countCaptureTick(timer);
}

/* The flags raised and enabled are read once: a write clears a flag, and a
 * flag raised meanwhile waits for the next interrupt. */
static void timer_isr(vn_timer_t* timer, uintptr_t base, uint8_t captures) {
    uint32_t pending = TIM_SR(base) & TIM_DIER(base);
    if (pending & TIM_SR_UIF) {
        TIM_SR(base) = ~TIM_SR_UIF;
        timer_tick(timer);
    }
    if (captures)
        timer_serveCaptures(timer, pending, 0);
}

void tim2_isr(void) {
    timer_isr(&vn_timer0, TIM2_BASE, 1);
}

void tim3_isr(void) {
    timer_isr(&vn_timer3, TIM3_BASE, 1);
}

void tim1_up_isr(void) {
    timer_isr(&vn_timer1, TIM1_BASE, 0);
}

/* One pending channel per call: the controller calls again while others
 * are pending. */
void tim1_cc_isr(void) {
    timer_serveCaptures(&vn_timer1, TIM_SR(TIM1_BASE) & TIM_DIER(TIM1_BASE), 1);
}

#ifdef VN_QEMU
void sys_tick_handler(void);

void sys_tick_handler(void) {
    timer_tick(&vn_timer0);
}
#endif
