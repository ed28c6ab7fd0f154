#include "sdf/sdfmodel_step2/sdf.h"
#include "sdf/config.h"
#include "vn/timer/alarm_inst.h"
#include "vn/timer/syncedexec.h"
#include "sdf/global.h"
#include "vn/remote/debug.h"

/* Allocation of port ring buffers */

/* Function implementing sdfmodel_step2's start */
void start_sdfmodel_step2 (vn_alarm_tick_t mu) {
	static uint8_t deadline;


	vn_syncedExec_init(&syncedExec_handle, &vn_alarm0, mu, &deadline);
}

/* Function implementing sdfmodel_step2's synchronous semantic */
void step_sdfmodel_step2 (void) {
	/* Start deadline */
	vn_syncedExec_reset(&syncedExec_handle);

	vn_debug_enterState(1);
	vn_debug_leaveState(/*1*/);

	/* Wait for deadline */
	vn_syncedExec_sync(&syncedExec_handle, syncedExec_callback);
}

/* Function implementing sdfmodel_step2's stop */
void stop_sdfmodel_step2 (void) {
	/* Clean up deadline */
	vn_syncedExec_done(&syncedExec_handle);

}

