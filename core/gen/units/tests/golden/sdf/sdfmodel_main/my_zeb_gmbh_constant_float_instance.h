#ifndef _SDF_SDFMODEL_MAIN_MY_ZEB_GMBH_CONSTANT_FLOAT_INSTANCE_H_
#define _SDF_SDFMODEL_MAIN_MY_ZEB_GMBH_CONSTANT_FLOAT_INSTANCE_H_

#include "vn/stdtypes.h"

/* Prototype for implementation of zeb_gmbh_constant_float's internal state */

#endif /* #ifndef _SDF_SDFMODEL_MAIN_MY_ZEB_GMBH_CONSTANT_FLOAT_INSTANCE_H_ */
