/* A chart in the form the code generator writes, for the skeleton's QEMU
 * test: one step whose dataflow program (period 10 ms) counts its steps and
 * ends the chart after five. Once ended, an alarm shows that the board keeps
 * running: it ends QEMU 20 ms later. */

#include "report.h"
#include "vn/skeleton.h"
#include "vn/timer/alarm_inst.h"
#include "vn/timer/deltat.h"

#define STEPS 5U

vn_syncedExec_handle_t syncedExec_handle;
vn_syncedExec_callback_t syncedExec_callback = 0;
const uint8_t modbus_slave_address = 1;

static uint32_t steps;
static uint32_t stamp;

vn_sfc_itemCallback_t start_sfcitem_simple_count(void);
vn_sfc_itemCallback_t step_sfcitem_simple_count(void);

static void chart_end(void* argument) {
    (void)argument;
    report_print("ended\n");
    report_exit();
}

static void start_sdfmodel_count(vn_alarm_tick_t mu) {
    static uint8_t deadline;
    report_open();
    report_print("start\n");
    vn_deltaT_reset(&vn_deltaT0, &stamp);
    vn_syncedExec_init(&syncedExec_handle, &vn_alarm0, mu, &deadline);
}

static void step_sdfmodel_count(void) {
    vn_syncedExec_reset(&syncedExec_handle);
    ++steps;
    vn_syncedExec_sync(&syncedExec_handle, syncedExec_callback);
}

static void stop_sdfmodel_count(void) {
    uint8_t slot;
    vn_syncedExec_done(&syncedExec_handle);
    report_print("steps ");
    report_printNumber(steps);
    report_print(" us ");
    report_printNumber(vn_deltaT_measure(&vn_deltaT0, &stamp, 0));
    report_print("\n");
    vn_alarm_create(&vn_alarm0, 20000, 1, 0, chart_end, 0, &slot);
}

vn_sfc_itemCallback_t sfc_step(vn_sfc_itemCallback_t current) {
    if (!current)
        current = (vn_sfc_itemCallback_t)&start_sfcitem_simple_count;
    return (vn_sfc_itemCallback_t)current();
}

void sfc_stop(vn_sfc_itemCallback_t current) {
    if (current == (vn_sfc_itemCallback_t)&step_sfcitem_simple_count)
        stop_sdfmodel_count();
}

vn_sfc_itemCallback_t start_sfcitem_simple_count(void) {
    start_sdfmodel_count(10000);
    return step_sfcitem_simple_count();
}

vn_sfc_itemCallback_t step_sfcitem_simple_count(void) {
    step_sdfmodel_count();
    if (steps == STEPS) {
        stop_sdfmodel_count();
        return 0;
    }
    return (vn_sfc_itemCallback_t)&step_sfcitem_simple_count;
}
