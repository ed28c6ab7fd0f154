#ifndef VN_INTERRUPTS_H
#define VN_INTERRUPTS_H

/* Critical sections. Every runtime critical section saves the interrupt mask,
 * disables interrupts, does its work and restores the saved mask, so that
 * sections nest and a section inside an interrupt handler stays masked. */

#include "vn/stdtypes.h"

/* The current interrupt mask (PRIMASK). */
uint32_t popInterrupts(void);
/* Restores a mask that popInterrupts returned. */
void pushInterrupts(uint32_t mask);
void disableInterrupts(void);
void enableInterrupts(void);

#endif /* VN_INTERRUPTS_H */
