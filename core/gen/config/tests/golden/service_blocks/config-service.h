#ifndef _SDF_CONFIG_H_
#define _SDF_CONFIG_H_

#include "vn/memory.h"
#include "vn/timer/syncedexec.h"
#include "vn/remote/serviceimpl.h"
#include "units/primitive/hnt_service_interface_int16.h"
#include "units/primitive/hnt_service_interface_float.h"
#include "units/primitive/zeb_gmbh_constant_float.h"
#include "units/primitive/zeb_gmbh_hold_element_int16.h"
#include "vn/stdtypes.h"

#define MODE_NONE 0x00
#define MODE_READ 0x01
#define MODE_WRITE 0x02

extern VN_RAM_CONST(uint32_t) service_program_id;

/* Global configuration */
typedef struct
{
	struct /* config_sdfmodel_main_t */
	{
		state_zeb_gmbh_hold_element_int16_t config_state_zeb_gmbh_hold_element_int16[2];
	} config_sdfmodel_main;
} config_t;

extern VN_ROM_CONST(config_t) default_config;

/* Synchronized execution handle */
extern vn_syncedExec_handle_t syncedExec_handle;

/* Synchronization callback function pointer */
extern vn_syncedExec_callback_t syncedExec_callback;

#endif /* #ifndef _SDF_CONFIG_H_ */
