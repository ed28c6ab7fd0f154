#ifndef VN_HOST_H
#define VN_HOST_H

/* What a host build of the runtime offers its tests besides the register
 * windows of stm32f1/memorymap.h. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The interrupt mask: 1 while interrupts are disabled. */
extern volatile uint32_t vn_host_primask;

/* Called after each write that the hardware acts on (`MMIO_WRITTEN`), with
 * the register written; null: nothing happens, as with a peripheral that
 * does not run. */
typedef void (*vn_host_writeHandler_t)(volatile uint32_t* reg);
extern vn_host_writeHandler_t vn_host_writeHandler;

#ifdef __cplusplus
}
#endif

#endif /* VN_HOST_H */
