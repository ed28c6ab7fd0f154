#ifndef _SDF_SDFMODEL_MAIN_SDF_H_
#define _SDF_SDFMODEL_MAIN_SDF_H_

#include <stdint.h>
#include "vn/timer/alarm.h"

/* Allocation of port ring buffers */
extern int16_t port_1;
extern int16_t port_2;

/* Function implementing sdfmodel_main's start */
void start_sdfmodel_main (vn_alarm_tick_t mu);

/* Function implementing sdfmodel_main's synchronous semantic */
void step_sdfmodel_main (void);

/* Function implementing sdfmodel_main's stop */
void stop_sdfmodel_main (void);


#endif /* #ifndef _SDF_SDFMODEL_MAIN_SDF_H_ */
