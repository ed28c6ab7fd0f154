#ifndef _UNITS_PRIMITIVE_MY_ZEB_GMBH_CONSTANT_FLOAT_H_
#define _UNITS_PRIMITIVE_MY_ZEB_GMBH_CONSTANT_FLOAT_H_


/* Prototype for functions implementing zeb_gmbh_constant_float */
extern void my_start_zeb_gmbh_constant_float (void);
extern void my_step_zeb_gmbh_constant_float (float* out, float value);


#endif /* #ifndef _UNITS_PRIMITIVE_MY_ZEB_GMBH_CONSTANT_FLOAT_H_ */
