#include "sdf/config.h"

/* Default configuration */
VN_ROM_CONST(config_t) default_config =
{
	/* sdfmodel_main */
	{
		/* config_state_zeb_gmbh_hold_element_int16 */
		{
			/* config_state_zeb_gmbh_hold_element_int16[0] */
			{
				5, /* value */
			},
			/* config_state_zeb_gmbh_hold_element_int16[1] */
			{
				0, /* value */
			},
		},
	},
};

/* Synchronized execution handle */
vn_syncedExec_handle_t syncedExec_handle;

/* Synchronization callback function pointer */
vn_syncedExec_callback_t syncedExec_callback = 0;
