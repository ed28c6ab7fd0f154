#ifndef VN_PROGRAM_H
#define VN_PROGRAM_H

/* The program freeze: while the counter is non-zero the main loop serves the
 * line but does not step the chart. */

#include "vn/stdtypes.h"

extern volatile uint8_t vn_program_frozen;

uint8_t vn_program_isFrozen(void);
/* `freeze` true adds one to the counter; false takes one off, never below 0. */
void vn_program_freeze(uint8_t freeze);

#endif /* VN_PROGRAM_H */
