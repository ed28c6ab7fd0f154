#ifndef _SDF_SDFMODEL_MAIN_MY_SDF_H_
#define _SDF_SDFMODEL_MAIN_MY_SDF_H_

#include <stdint.h>
#include "vn/timer/alarm.h"

/* Allocation of port ring buffers */
extern int16_t my_port_1;
extern int16_t my_port_2;

/* Function implementing sdfmodel_main's start */
void my_start_sdfmodel_main (vn_alarm_tick_t mu);

/* Function implementing sdfmodel_main's synchronous semantic */
void my_step_sdfmodel_main (void);

/* Function implementing sdfmodel_main's stop */
void my_stop_sdfmodel_main (void);


#endif /* #ifndef _SDF_SDFMODEL_MAIN_MY_SDF_H_ */
