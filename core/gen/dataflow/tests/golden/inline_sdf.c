#include "sdf/sdfmodel_main/zeb_gmbh_constant_int16_instance.h"
#include "sdf/sdfmodel_main/zeb_gmbh_hold_element_int16_instance.h"
#include "sdf/sdfmodel_main/sdf.h"
#include "sdf/config.h"
#include "vn/timer/alarm_inst.h"
#include "vn/timer/syncedexec.h"
#include "vn/memory.h"
#include "sdf/global.h"

/* Allocation of port ring buffers */
int16_t port_1;

/* Function implementing sdfmodel_main's start */
void start_sdfmodel_main (vn_alarm_tick_t mu) {
	static uint8_t deadline;


	vn_memcpyRomToRam(&state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[0], (VN_ROM_CONST(state_zeb_gmbh_hold_element_int16_t)*)&default_config.config_sdfmodel_main.config_state_zeb_gmbh_hold_element_int16[0], sizeof(state_zeb_gmbh_hold_element_int16_t));
	/* start_zeb_gmbh_hold_element_int16 */
	state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[0].value = 0;

	vn_memcpyRomToRam(&state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[1], (VN_ROM_CONST(state_zeb_gmbh_hold_element_int16_t)*)&default_config.config_sdfmodel_main.config_state_zeb_gmbh_hold_element_int16[1], sizeof(state_zeb_gmbh_hold_element_int16_t));
	/* start_zeb_gmbh_hold_element_int16 */
	state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[1].value = 0;

	vn_syncedExec_init(&syncedExec_handle, &vn_alarm0, mu, &deadline);
}

/* Function implementing sdfmodel_main's synchronous semantic */
void step_sdfmodel_main (void) {
	/* Start deadline */
	vn_syncedExec_reset(&syncedExec_handle);

	{
		step_zeb_gmbh_constant_int16(&port_1, 5);
	}
	{
		int16_t dummy_int16_t;
		/* Implementation of step_zeb_gmbh_hold_element_int16 BEGIN */
		dummy_int16_t = -7 + state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[1].value;
		/* Implementation of step_zeb_gmbh_hold_element_int16 END */
		(void)dummy_int16_t;

	}
	{
		int16_t dummy_int16_t;
		/* Implementation of step_zeb_gmbh_hold_element_int16 BEGIN */
		dummy_int16_t = port_1 + state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[0].value;
		/* Implementation of step_zeb_gmbh_hold_element_int16 END */
		(void)dummy_int16_t;

	}

	/* Wait for deadline */
	vn_syncedExec_sync(&syncedExec_handle, syncedExec_callback);
}

/* Function implementing sdfmodel_main's stop */
void stop_sdfmodel_main (void) {
	/* Clean up deadline */
	vn_syncedExec_done(&syncedExec_handle);



}

