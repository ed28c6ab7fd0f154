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
int16_t port_2;

/* Firings of each delayed edge's consumer that still take the input's own value */
static unsigned delays_sdfmodel_main[2];

/* Function implementing sdfmodel_main's start */
void start_sdfmodel_main (vn_alarm_tick_t mu) {
	static uint8_t deadline;

	delays_sdfmodel_main[0] = 1;
	delays_sdfmodel_main[1] = 2;

	vn_memcpyRomToRam(&state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[0], (VN_ROM_CONST(state_zeb_gmbh_hold_element_int16_t)*)&default_config.config_sdfmodel_main.config_state_zeb_gmbh_hold_element_int16[0], sizeof(state_zeb_gmbh_hold_element_int16_t));
	start_zeb_gmbh_hold_element_int16(&state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[0]);

	vn_memcpyRomToRam(&state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[1], (VN_ROM_CONST(state_zeb_gmbh_hold_element_int16_t)*)&default_config.config_sdfmodel_main.config_state_zeb_gmbh_hold_element_int16[1], sizeof(state_zeb_gmbh_hold_element_int16_t));
	start_zeb_gmbh_hold_element_int16(&state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[1]);

	vn_syncedExec_init(&syncedExec_handle, &vn_alarm0, mu, &deadline);
}

/* Function implementing sdfmodel_main's synchronous semantic */
void step_sdfmodel_main (void) {
	unsigned i_1_1, i_1_2;

	/* Start deadline */
	vn_syncedExec_reset(&syncedExec_handle);

	for (i_1_1=0; i_1_1<2; ++i_1_1) {
		{
			step_zeb_gmbh_constant_int16(&port_1, 5);
		}
	}
	for (i_1_2=0; i_1_2<2; ++i_1_2) {
		{
			int16_t dummy_int16_t;
			int16_t delayed_input;
			if (delays_sdfmodel_main[1] > 0) {
				--delays_sdfmodel_main[1];
				delayed_input = 0;
			} else {
				delayed_input = port_2;
			}
			step_zeb_gmbh_hold_element_int16(&state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[1], &dummy_int16_t, delayed_input);
		}
	}
	{
		int16_t delayed_input;
		if (delays_sdfmodel_main[0] > 0) {
			--delays_sdfmodel_main[0];
			delayed_input = 0;
		} else {
			delayed_input = port_1;
		}
		step_zeb_gmbh_hold_element_int16(&state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[0], &port_2, delayed_input);
	}

	/* Wait for deadline */
	vn_syncedExec_sync(&syncedExec_handle, syncedExec_callback);
}

/* Function implementing sdfmodel_main's stop */
void stop_sdfmodel_main (void) {
	/* Clean up deadline */
	vn_syncedExec_done(&syncedExec_handle);

	stop_zeb_gmbh_hold_element_int16(&state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[1]);

	stop_zeb_gmbh_hold_element_int16(&state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[0]);

}

