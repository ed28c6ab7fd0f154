#ifndef VN_TIMER_ALARM_INST_H
#define VN_TIMER_ALARM_INST_H

/* The board program's alarm, counted by its system timer: the periods of the
 * dataflow programs run in its slots. */
#include "vn/timer/alarm.h"

extern vn_alarm_t vn_alarm0;

#endif /* VN_TIMER_ALARM_INST_H */
