/*
 * Copies the constant's value to its output; starting does nothing, as there is no state.
 */
#include "units/primitive/my_zeb_gmbh_constant_float.h"

void my_start_zeb_gmbh_constant_float (void) {
}

void my_step_zeb_gmbh_constant_float (float* out, float value) {
	*out = value;
}

