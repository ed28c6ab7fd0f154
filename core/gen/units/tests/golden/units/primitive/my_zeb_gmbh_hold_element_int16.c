#include "units/primitive/my_zeb_gmbh_hold_element_int16.h"

/* Local scope functions for zeb_gmbh_hold_element_int16 */
static double hold_next(double input) {
	return input;
}
/* End of local scope functions for zeb_gmbh_hold_element_int16 */

void my_start_zeb_gmbh_hold_element_int16 (my_state_zeb_gmbh_hold_element_int16_t* state) {
	state->value = 0;
}

void my_step_zeb_gmbh_hold_element_int16 (my_state_zeb_gmbh_hold_element_int16_t* state, int16_t* output, int16_t input) {
	*output = state->value;
	state->value = hold_next(input);
}

