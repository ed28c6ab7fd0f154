#ifndef _SDF_SDFMODEL_MAIN_MY_ZEB_GMBH_HOLD_ELEMENT_INT16_INSTANCE_H_
#define _SDF_SDFMODEL_MAIN_MY_ZEB_GMBH_HOLD_ELEMENT_INT16_INSTANCE_H_

#include "vn/stdtypes.h"
#include "units/primitive/my_zeb_gmbh_hold_element_int16.h"

/* Prototype for implementation of zeb_gmbh_hold_element_int16's internal state */
extern my_state_zeb_gmbh_hold_element_int16_t my_state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[2];

#endif /* #ifndef _SDF_SDFMODEL_MAIN_MY_ZEB_GMBH_HOLD_ELEMENT_INT16_INSTANCE_H_ */
