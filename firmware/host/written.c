/* Writes whose effect the hardware carries out: a host build hands them to
 * whatever device a test has put behind the registers. */

#include "stm32f1/common.h"
#include "vn/host.h"

vn_host_writeHandler_t vn_host_writeHandler;

void vn_host_registerWritten(volatile uint32_t* reg) {
    if (vn_host_writeHandler)
        vn_host_writeHandler(reg);
}
