#ifndef VN_MEMORY_H
#define VN_MEMORY_H

/* Where constant data lives. The processor reads flash like RAM, so a
 * constant kept in flash (ROM) is an ordinary const object. A constant kept
 * in RAM is declared writable, so that the linker places it in RAM, where it
 * can be copied straight into a send buffer. */

#include "vn/stdtypes.h"

#define VN_ROM_CONST(type) const type
#define VN_RAM_CONST(type) type

/* Copies `size` bytes of a constant in flash into RAM: a block instance's
 * default configuration into its state. */
void vn_memcpyRomToRam(void *destination, VN_ROM_CONST(void) *source, size_t size);

#endif /* VN_MEMORY_H */
