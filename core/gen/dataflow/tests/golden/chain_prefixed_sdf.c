#include "sdf/sdfmodel_main/my_zeb_gmbh_constant_int16_instance.h"
#include "sdf/sdfmodel_main/my_zeb_gmbh_hold_element_int16_instance.h"
#include "sdf/sdfmodel_main/my_sdf.h"
#include "sdf/my_config.h"
#include "vn/timer/alarm_inst.h"
#include "vn/timer/syncedexec.h"
#include "vn/memory.h"
#include "sdf/my_global.h"

/* Allocation of port ring buffers */
int16_t my_port_1;
int16_t my_port_2;

/* Function implementing sdfmodel_main's start */
void my_start_sdfmodel_main (vn_alarm_tick_t mu) {
	static uint8_t deadline;


	vn_memcpyRomToRam(&my_state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[0], (VN_ROM_CONST(my_state_zeb_gmbh_hold_element_int16_t)*)&my_default_config.config_sdfmodel_main.config_state_zeb_gmbh_hold_element_int16[0], sizeof(my_state_zeb_gmbh_hold_element_int16_t));
	my_start_zeb_gmbh_hold_element_int16(&my_state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[0]);

	vn_memcpyRomToRam(&my_state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[1], (VN_ROM_CONST(my_state_zeb_gmbh_hold_element_int16_t)*)&my_default_config.config_sdfmodel_main.config_state_zeb_gmbh_hold_element_int16[1], sizeof(my_state_zeb_gmbh_hold_element_int16_t));
	my_start_zeb_gmbh_hold_element_int16(&my_state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[1]);

	vn_syncedExec_init(&syncedExec_handle, &vn_alarm0, mu, &deadline);
}

/* Function implementing sdfmodel_main's synchronous semantic */
void my_step_sdfmodel_main (void) {
	/* Start deadline */
	vn_syncedExec_reset(&syncedExec_handle);

	{
		my_step_zeb_gmbh_constant_int16(&my_port_1, 5);
	}
	{
		my_step_zeb_gmbh_hold_element_int16(&my_state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[0], &my_port_2, my_port_1);
	}
	{
		int16_t dummy_int16_t;
		my_step_zeb_gmbh_hold_element_int16(&my_state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[1], &dummy_int16_t, my_port_2);
	}

	/* Wait for deadline */
	vn_syncedExec_sync(&syncedExec_handle, syncedExec_callback);
}

/* Function implementing sdfmodel_main's stop */
void my_stop_sdfmodel_main (void) {
	/* Clean up deadline */
	vn_syncedExec_done(&syncedExec_handle);

	my_stop_zeb_gmbh_hold_element_int16(&my_state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[1]);

	my_stop_zeb_gmbh_hold_element_int16(&my_state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[0]);

}

