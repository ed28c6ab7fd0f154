/* Watches a generated program under QEMU: linked with --wrap=sfc_step, it
 * sees every chart step the skeleton's main loop makes and counts those
 * ended in input register 1 and those begun in input register 2, where a
 * Modbus master sees the chart run: the two are equal between steps, where a
 * frozen program waits. Once the chart has ended it reports how many steps ran
 * in how much time over USART1, then ends QEMU. It sends nothing before, so
 * that USART1 stays the Modbus line. */

#include "report.h"
#include "vn/modbus/registermap.h"
#include "vn/skeleton.h"
#include "vn/timer/deltat.h"

vn_sfc_itemCallback_t __real_sfc_step(vn_sfc_itemCallback_t current);
vn_sfc_itemCallback_t __wrap_sfc_step(vn_sfc_itemCallback_t current);

vn_sfc_itemCallback_t __wrap_sfc_step(vn_sfc_itemCallback_t current) {
    static uint32_t steps;
    static uint32_t stamp;
    vn_sfc_itemCallback_t next;

    if (!current)
        vn_deltaT_reset(&vn_deltaT0, &stamp);
    modbusBuffer[1] = (uint16_t)(steps + 1U);
    next = __real_sfc_step(current);
    ++steps;
    modbusBuffer[0] = (uint16_t)steps;
    if (!next) {
        report_open();
        report_print("steps ");
        report_printNumber(steps);
        report_print(" us ");
        report_printNumber(vn_deltaT_measure(&vn_deltaT0, &stamp, 0));
        report_print("\n");
        report_exit();
    }
    return next;
}
