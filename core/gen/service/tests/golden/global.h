#ifndef _SDF_GLOBAL_H_
#define _SDF_GLOBAL_H_

#include "vn/stdtypes.h"

/* Global variables */
extern volatile int16_t global_speed;
extern volatile float global_limit_2;

#endif /* #ifndef _SDF_GLOBAL_H_ */
