/* Constants in flash: the processor reads flash like RAM. */

#include "vn/memory.h"

#include <string.h>

void vn_memcpyRomToRam(void* destination, VN_ROM_CONST(void) * source, size_t size) {
    memcpy(destination, source, size);
}
