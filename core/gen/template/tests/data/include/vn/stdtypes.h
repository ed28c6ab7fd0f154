/* Stand-in for the board runtime's standard types. */
#ifndef VN_STDTYPES_H
#define VN_STDTYPES_H

#include <stdint.h>

#endif
