/* A board image for the QEMU test: the runtime's start-up, clock set-up and
 * system tick, reporting that it started, that alarm periods pass, how long
 * a busy wait took on the tick, and that the handlers that return do. */

#include "report.h"
#include "stm32f1/scb.h"
#include "vn/system.h"
#include "vn/timer/alarm_inst.h"
#include "vn/timer/deltat.h"
#include "vn/timer/sleep.h"
#include "vn/timer/syncedexec.h"
#include "vn/timer/timer.h"

#define PERIOD_US 10000U
#define PERIODS_PER_LINE 20U
#define LINES 3U
#define SLEEP_MS 50U

static void smoke_tick(void) {
    vn_alarm_update(&vn_alarm0);
    vn_deltaT_update(&vn_deltaT0);
}

int main(void) {
    static vn_syncedExec_handle_t handle;
    uint8_t slot;
    uint32_t stamp;
    uint32_t periods;

    system_init();
    gpio_enable();
    report_open();
    report_print("start\n");

    vn_timer_init(&vn_timer0, 1, 500, VN_TIMER_PERIODIC, smoke_tick);
    vn_timer_start(&vn_timer0);
    vn_alarm_init(&vn_alarm0, &vn_timer0);
    vn_deltaT_init(&vn_deltaT0, &vn_timer0);
    if (vn_syncedExec_init(&handle, &vn_alarm0, PERIOD_US, &slot) != 0)
        report_print("no slot\n");

    vn_deltaT_reset(&vn_deltaT0, &stamp);
    for (periods = 1; periods <= PERIODS_PER_LINE * LINES; ++periods) {
        vn_syncedExec_reset(&handle);
        vn_syncedExec_sync(&handle, 0);
        if (periods % PERIODS_PER_LINE == 0) {
            report_print("periods ");
            report_printNumber(periods);
            report_print(" us ");
            report_printNumber(vn_deltaT_measure(&vn_deltaT0, &stamp, 1));
            report_print("\n");
        }
    }
    vn_deltaT_reset(&vn_deltaT0, &stamp);
    vn_msleep(SLEEP_MS);
    report_print("sleep us ");
    report_printNumber(vn_deltaT_measure(&vn_deltaT0, &stamp, 0));
    report_print("\n");

    __asm__ volatile("svc 0" : : : "memory");
    SCB_ICSR = SCB_ICSR_PENDSVSET;
    SCB_ICSR = SCB_ICSR_NMIPENDSET;
    report_print("handlers returned\n");
    report_exit();
    return 0;
}
