/* The board program's fixed skeleton: the start-up of the runtime and the
 * main loop that steps the generated chart. */

#include "stm32f1/gpio.h"
#include "vn/program.h"
#include "vn/remote/debug.h"
#include "vn/skeleton.h"
#include "vn/system.h"
#include "vn/timer/alarm_inst.h"
#include "vn/timer/deltat.h"
#include "vn/timer/timer.h"

#define SYSTEM_TICK_US 500U

/* The system tick: alarms and deltaT count it. */
static void timer0_update(void) {
    vn_alarm_update(&vn_alarm0);
    vn_deltaT_update(&vn_deltaT0);
}

/* A push-pull output driven high. */
static void skeleton_outputHigh(uintptr_t port, uint8_t pin) {
    volatile uint32_t* config = pin < 8 ? &GPIO_CRL(port) : &GPIO_CRH(port);
    GPIO_BSRR(port) = GPIO_BSRR_SET(pin);
    *config = (*config & ~(GPIO_CR_FIELD_MASK << GPIO_CR_SHIFT(pin))) |
              ((GPIO_MODE_OUTPUT_50_MHZ | GPIO_CNF_OUTPUT_PUSHPULL) << GPIO_CR_SHIFT(pin));
}

static void skeleton_start(void) {
    system_init();
    gpio_enable();
    vn_timer_init(&vn_timer0, 1, SYSTEM_TICK_US, VN_TIMER_PERIODIC, timer0_update);
    vn_timer_start(&vn_timer0);
    vn_alarm_init(&vn_alarm0, &vn_timer0);
    vn_deltaT_init(&vn_deltaT0, &vn_timer0);
    skeleton_outputHigh(GPIOA_BASE, 4);
    skeleton_outputHigh(GPIOC_BASE, 8);
}

int main(void) {
    vn_sfc_itemCallback_t item = 0;

    skeleton_start();
#ifdef DEBUG_ENABLE
    /* The debugger checks the program identifier before the first step. */
    vn_debug_command(VN_DEBUG_COMMAND_STOP);
#endif
    do {
        /* A freeze takes effect between chart steps; the debugger's
         * terminate ends the chart there. */
        while (vn_program_isFrozen() && !vn_debug_isTerminated()) {
        }
        if (vn_debug_isTerminated()) {
            break;
        }
        item = sfc_step(item);
    } while (item != 0);

    /* The chart has ended. */
    for (;;) {
    }
}
