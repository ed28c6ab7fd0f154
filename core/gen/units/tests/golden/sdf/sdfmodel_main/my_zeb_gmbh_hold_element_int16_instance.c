#include "sdf/sdfmodel_main/my_zeb_gmbh_hold_element_int16_instance.h"

/* Implementation of zeb_gmbh_hold_element_int16's internal state */
my_state_zeb_gmbh_hold_element_int16_t my_state_sdfmodel_main_instance_zeb_gmbh_hold_element_int16[2];
