/* Watches a generated program under QEMU: linked with --wrap=sfc_step, it
 * sees every chart step the skeleton's main loop makes, reports the first
 * and, once the chart has ended, how many steps ran in how much time, then
 * ends QEMU. */

#include "report.h"
#include "vn/skeleton.h"
#include "vn/timer/deltat.h"

vn_sfc_itemCallback_t __real_sfc_step(vn_sfc_itemCallback_t current);
vn_sfc_itemCallback_t __wrap_sfc_step(vn_sfc_itemCallback_t current);

vn_sfc_itemCallback_t __wrap_sfc_step(vn_sfc_itemCallback_t current) {
    static uint32_t steps;
    static uint32_t stamp;
    vn_sfc_itemCallback_t next;

    if (!current) {
        report_open();
        report_print("start\n");
        vn_deltaT_reset(&vn_deltaT0, &stamp);
    }
    next = __real_sfc_step(current);
    ++steps;
    if (!next) {
        report_print("steps ");
        report_printNumber(steps);
        report_print(" us ");
        report_printNumber(vn_deltaT_measure(&vn_deltaT0, &stamp, 0));
        report_print("\n");
        report_exit();
    }
    return next;
}
