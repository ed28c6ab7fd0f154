/* A chart in the form the code generator writes, for the skeleton of a debug
 * build under QEMU, with a stand-in for the debugger, which the board meets
 * in the Modbus poll: linked with --wrap=vn_program_isFrozen, it sees the
 * skeleton's frozen loop, and it is the chart's wait callback. The debugger
 * runs the program it finds frozen before the first step, stops it in its
 * third step and terminates it once it is frozen again. The chart's one step
 * (period 10 ms) never ends by itself; 50 ms after the terminate an alarm
 * reports how many steps ran and how often the frozen loop asked since, and
 * ends QEMU. */

#include "report.h"
#include "vn/program.h"
#include "vn/remote/debug.h"
#include "vn/remote/serviceimpl.h"
#include "vn/skeleton.h"
#include "vn/timer/alarm_inst.h"

#define STOP_IN_STEP 3U

/* What a generated debug build's configuration defines for the service
 * access: this program offers no variables. */
VN_RAM_CONST(uint32_t) service_program_id = 0x12345678UL;

vn_service_status_t vn_localService_read(void* internal, vn_service_object_t object, void* buffer,
                                         uint8_t* size) {
    (void)internal;
    (void)object;
    (void)buffer;
    (void)size;
    return VN_SERVICE_STATUS_INVALID_OBJECT_ID;
}

vn_service_status_t vn_localService_write(void* internal, vn_service_object_t object, void* value,
                                          uint8_t* size) {
    (void)internal;
    (void)object;
    (void)value;
    (void)size;
    return VN_SERVICE_STATUS_INVALID_OBJECT_ID;
}

vn_syncedExec_handle_t syncedExec_handle;
vn_syncedExec_callback_t syncedExec_callback = 0;
const uint8_t modbus_slave_address = 1;

static uint32_t steps;
static uint32_t stops;
static uint8_t terminated;
static uint32_t pollsSinceTerminate;

vn_sfc_itemCallback_t start_sfcitem_simple_forever(void);
vn_sfc_itemCallback_t step_sfcitem_simple_forever(void);
uint8_t __real_vn_program_isFrozen(void);
uint8_t __wrap_vn_program_isFrozen(void);

static void debugchart_report(void* argument) {
    (void)argument;
    report_print("steps ");
    report_printNumber(steps);
    report_print(" stops ");
    report_printNumber(stops);
    report_print(" polls ");
    report_printNumber(pollsSinceTerminate);
    report_print("\n");
    report_exit();
}

uint8_t __wrap_vn_program_isFrozen(void) {
    uint8_t frozen = __real_vn_program_isFrozen();
    if (terminated) {
        ++pollsSinceTerminate;
    } else if (frozen && steps == 0) {
        report_open();
        report_print("frozen before the first step\n");
        vn_debug_command(VN_DEBUG_COMMAND_RUN);
    } else if (frozen) {
        uint8_t slot;
        terminated = 1;
        vn_debug_command(VN_DEBUG_COMMAND_TERMINATE);
        vn_alarm_create(&vn_alarm0, 50000, 1, 0, debugchart_report, 0, &slot);
    }
    return frozen;
}

static void debugchart_poll(void) {
    if (steps == STOP_IN_STEP) {
        vn_debug_command(VN_DEBUG_COMMAND_STOP);
    }
}

static void start_sdfmodel_forever(vn_alarm_tick_t mu) {
    static uint8_t deadline;
    syncedExec_callback = debugchart_poll;
    vn_syncedExec_init(&syncedExec_handle, &vn_alarm0, mu, &deadline);
}

static void step_sdfmodel_forever(void) {
    vn_syncedExec_reset(&syncedExec_handle);
    ++steps;
    vn_syncedExec_sync(&syncedExec_handle, syncedExec_callback);
}

vn_sfc_itemCallback_t sfc_step(vn_sfc_itemCallback_t current) {
    if (!current)
        current = (vn_sfc_itemCallback_t)&start_sfcitem_simple_forever;
    return (vn_sfc_itemCallback_t)current();
}

vn_sfc_itemCallback_t start_sfcitem_simple_forever(void) {
    start_sdfmodel_forever(10000);
    return step_sfcitem_simple_forever();
}

vn_sfc_itemCallback_t step_sfcitem_simple_forever(void) {
    step_sdfmodel_forever();
    return (vn_sfc_itemCallback_t)&step_sfcitem_simple_forever;
}

static void stop_sfcitem_simple_forever(void) {
    ++stops;
    vn_syncedExec_done(&syncedExec_handle);
}

void sfc_stop(vn_sfc_itemCallback_t current) {
    if (current == (vn_sfc_itemCallback_t)&step_sfcitem_simple_forever)
        stop_sfcitem_simple_forever();
}
