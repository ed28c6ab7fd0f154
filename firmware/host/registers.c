/* The register windows of a host build: plain memory at the offsets of the
 * real peripherals, which tests preset and read back. */

#include "stm32f1/memorymap.h"

volatile uint32_t vn_host_peripherals[PERIPH_WINDOW_SIZE / 4];
volatile uint32_t vn_host_system_control[SCS_WINDOW_SIZE / 4];
