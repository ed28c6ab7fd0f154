#include "sdf/sdfmodel_main/my_zeb_gmbh_constant_float_instance.h"

/* Implementation of zeb_gmbh_constant_float's internal state */

/* zeb_gmbh_constant_float does not have any state variables */
