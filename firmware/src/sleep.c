/* Busy waits counted on the core's system timer. */

#include "vn/timer/sleep.h"

#include "stm32f1/scb.h"
#include "vn/system.h"

#define CYCLES_PER_10MS (VN_CORE_CLOCK_HZ / 100UL)

/* Counts `cycles` down on SysTick from whatever reload it runs with. A poll
 * takes more than one cycle, so `cycles` polls bound the wait should the
 * timer not count. */
static void sleep_cycles(uint32_t cycles) {
    uint32_t span = (STK_RVR & STK_RVR_RELOAD_MASK) + 1U;
    uint32_t previous = STK_CVR;
    uint32_t elapsed = 0;
    uint32_t polls;
    for (polls = 0; elapsed < cycles && polls < cycles; ++polls) {
        uint32_t now = STK_CVR;
        elapsed += previous >= now ? previous - now : previous + span - now;
        previous = now;
    }
}

void vn_sleep_impl(uint32_t count, uint32_t unitsPer10ms) {
    if (unitsPer10ms == 0)
        return;
#ifndef VN_QEMU
    /* On the board SysTick is free: it runs from the processor clock
     * without interrupt for the wait. Under QEMU it is the system tick and
     * keeps running. */
    STK_CSR = 0;
    STK_RVR = STK_RVR_RELOAD_MASK;
    STK_CVR = 0;
    STK_CSR = STK_CSR_CLKSOURCE_AHB | STK_CSR_ENABLE;
#endif
    while (count >= unitsPer10ms) {
        sleep_cycles(CYCLES_PER_10MS);
        count -= unitsPer10ms;
    }
    sleep_cycles((uint32_t)((uint64_t)count * CYCLES_PER_10MS / unitsPer10ms));
#ifndef VN_QEMU
    STK_CSR = 0;
#endif
}

void vn_usleep(uint32_t microseconds) {
    vn_sleep_impl(microseconds, 10000U);
}

void vn_msleep(uint32_t milliseconds) {
    vn_sleep_impl(milliseconds, 10U);
}
