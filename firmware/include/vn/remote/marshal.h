#ifndef VN_REMOTE_MARSHAL_H
#define VN_REMOTE_MARSHAL_H

/* The byte form of values exchanged with the PC: most significant byte
 * first. A marshal function writes the value at `source` into the bytes at
 * `destination`; a demarshal function reads the bytes at `source` into the
 * value at `destination`. Booleans travel as uint8_t. */

#include "vn/stdtypes.h"

typedef void (*vn_service_marshalCallback_t)(uint8_t *destination, const void *source);
typedef void (*vn_service_demarshalCallback_t)(void *destination, const uint8_t *source);

void vn_service_marshal_int8_t(uint8_t *destination, const void *source);
void vn_service_marshal_uint8_t(uint8_t *destination, const void *source);
void vn_service_marshal_int16_t(uint8_t *destination, const void *source);
void vn_service_marshal_uint16_t(uint8_t *destination, const void *source);
void vn_service_marshal_int32_t(uint8_t *destination, const void *source);
void vn_service_marshal_uint32_t(uint8_t *destination, const void *source);
void vn_service_marshal_int64_t(uint8_t *destination, const void *source);
void vn_service_marshal_uint64_t(uint8_t *destination, const void *source);
void vn_service_marshal_float(uint8_t *destination, const void *source);
void vn_service_marshal_double(uint8_t *destination, const void *source);

void vn_service_demarshal_int8_t(void *destination, const uint8_t *source);
void vn_service_demarshal_uint8_t(void *destination, const uint8_t *source);
void vn_service_demarshal_int16_t(void *destination, const uint8_t *source);
void vn_service_demarshal_uint16_t(void *destination, const uint8_t *source);
void vn_service_demarshal_int32_t(void *destination, const uint8_t *source);
void vn_service_demarshal_uint32_t(void *destination, const uint8_t *source);
void vn_service_demarshal_int64_t(void *destination, const uint8_t *source);
void vn_service_demarshal_uint64_t(void *destination, const uint8_t *source);
void vn_service_demarshal_float(void *destination, const uint8_t *source);
void vn_service_demarshal_double(void *destination, const uint8_t *source);

#endif /* VN_REMOTE_MARSHAL_H */
