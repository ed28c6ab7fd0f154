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

#ifdef __cplusplus
}
#endif

#endif /* VN_HOST_H */
