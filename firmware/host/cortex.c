/* The interrupt mask of a host build: a variable, so that tests see whether
 * a critical section restored the mask it found. */

#include "vn/host.h"
#include "vn/interrupts.h"

volatile uint32_t vn_host_primask;

uint32_t popInterrupts(void) {
    return vn_host_primask;
}

void pushInterrupts(uint32_t mask) {
    vn_host_primask = mask;
}

void disableInterrupts(void) {
    vn_host_primask = 1;
}

void enableInterrupts(void) {
    vn_host_primask = 0;
}
