/* The byte form of values exchanged with the PC: most significant byte
 * first, whatever the processor's own order. */

#include "vn/remote/marshal.h"

#include <string.h>

static void marshal_bigEndian(uint8_t* destination, uint64_t value, size_t size) {
    size_t i;
    for (i = size; i > 0; --i) {
        destination[i - 1U] = (uint8_t)value;
        value >>= 8;
    }
}

static uint64_t marshal_fromBigEndian(const uint8_t* source, size_t size) {
    uint64_t value = 0;
    size_t i;
    for (i = 0; i < size; ++i)
        value = (value << 8) | source[i];
    return value;
}

/* Integers travel as their two's complement bits: the unsigned type of
 * their width carries them. */
#define MARSHAL_INTEGER(type, bits)                                                                          \
    void vn_service_marshal_##type(uint8_t* destination, const void* source) {                               \
        uint##bits##_t value;                                                                                \
        memcpy(&value, source, sizeof value);                                                                \
        marshal_bigEndian(destination, value, sizeof value);                                                 \
    }                                                                                                        \
    void vn_service_demarshal_##type(void* destination, const uint8_t* source) {                             \
        uint##bits##_t value = (uint##bits##_t)marshal_fromBigEndian(source, sizeof value);                  \
        memcpy(destination, &value, sizeof value);                                                           \
    }

MARSHAL_INTEGER(int8_t, 8)
MARSHAL_INTEGER(uint8_t, 8)
MARSHAL_INTEGER(int16_t, 16)
MARSHAL_INTEGER(uint16_t, 16)
MARSHAL_INTEGER(int32_t, 32)
MARSHAL_INTEGER(uint32_t, 32)
MARSHAL_INTEGER(int64_t, 64)
MARSHAL_INTEGER(uint64_t, 64)

/* Floating-point values travel as the bits of their IEEE 754 form. */
void vn_service_marshal_float(uint8_t* destination, const void* source) {
    vn_service_marshal_uint32_t(destination, source);
}

void vn_service_demarshal_float(void* destination, const uint8_t* source) {
    vn_service_demarshal_uint32_t(destination, source);
}

void vn_service_marshal_double(uint8_t* destination, const void* source) {
    vn_service_marshal_uint64_t(destination, source);
}

void vn_service_demarshal_double(void* destination, const uint8_t* source) {
    vn_service_demarshal_uint64_t(destination, source);
}
