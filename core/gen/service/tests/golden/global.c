#include "sdf/global.h"

/* Global variables */
volatile int16_t global_speed = 0;
volatile float global_limit_2 = 1.5f;
