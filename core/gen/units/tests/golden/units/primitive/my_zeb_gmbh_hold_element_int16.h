#ifndef _UNITS_PRIMITIVE_MY_ZEB_GMBH_HOLD_ELEMENT_INT16_H_
#define _UNITS_PRIMITIVE_MY_ZEB_GMBH_HOLD_ELEMENT_INT16_H_

#include <stdint.h>

/* Type implementing internal state of zeb_gmbh_hold_element_int16 */
typedef struct {
	int16_t value;
} my_state_zeb_gmbh_hold_element_int16_t;

/* Prototype for functions implementing zeb_gmbh_hold_element_int16 */
extern void my_start_zeb_gmbh_hold_element_int16 (my_state_zeb_gmbh_hold_element_int16_t* state);
extern void my_step_zeb_gmbh_hold_element_int16 (my_state_zeb_gmbh_hold_element_int16_t* state, int16_t* output, int16_t input);


#endif /* #ifndef _UNITS_PRIMITIVE_MY_ZEB_GMBH_HOLD_ELEMENT_INT16_H_ */
