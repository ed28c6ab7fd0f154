/* The Cortex-M3 interrupt mask (PRIMASK) behind the runtime's critical
 * sections. */

#include "vn/interrupts.h"

uint32_t popInterrupts(void) {
    uint32_t mask;
    __asm__ volatile("mrs %0, primask" : "=r"(mask));
    return mask;
}

void pushInterrupts(uint32_t mask) {
    __asm__ volatile("msr primask, %0" : : "r"(mask) : "memory");
}

void disableInterrupts(void) {
    __asm__ volatile("cpsid i" : : : "memory");
}

void enableInterrupts(void) {
    __asm__ volatile("cpsie i" : : : "memory");
}
