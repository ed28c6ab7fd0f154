#ifndef VN_STDTYPES_H
#define VN_STDTYPES_H

/* The fixed-width types of every board module and of generated code. A bool
 * value is held in a uint8_t (0 or 1), a string as a const char*. */
#include <stddef.h>
#include <stdint.h>

#endif /* VN_STDTYPES_H */
