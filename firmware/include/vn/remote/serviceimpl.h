#ifndef VN_REMOTE_SERVICEIMPL_H
#define VN_REMOTE_SERVICEIMPL_H

/* The local service: the variables a service or debug build offers the PC,
 * each under a 16-bit object identifier. Generated code defines the three
 * vn_localService_ functions from its object identifier tables; the
 * runtime's Modbus service calls them. */

#include "vn/memory.h"
#include "vn/stdtypes.h"

/* The identifier of the generated program, which the PC compares with the
 * one its last code generation recorded. */
extern VN_RAM_CONST(uint32_t) service_program_id;

typedef uint16_t vn_service_object_t;
/* Access flags: bit 0 readable, bit 1 writable. */
typedef uint8_t vn_service_flags_t;

typedef enum {
	VN_SERVICE_STATUS_SUCCESS = 0,
	VN_SERVICE_STATUS_INVALID_OBJECT_ID = 1,
	VN_SERVICE_STATUS_ACCESS_DENIED = 2,
	VN_SERVICE_STATUS_DATA_TYPE_MISMATCH = 3
} vn_service_status_t;

/* `internal` is the service's own state, unused by the local service.
 * `*size` is the value's size in bytes as the caller knows it, or 0 when the
 * caller leaves it to the object; on success it is the object's size. The
 * value is exchanged in whole 16-bit registers: a buffer holds the whole
 * value and at least 2 bytes, and the second byte of a 1-byte value reads
 * 0xCC. */
vn_service_status_t vn_localService_getFlags(void *internal, vn_service_object_t object, vn_service_flags_t *buffer);
vn_service_status_t vn_localService_read(void *internal, vn_service_object_t object, void *buffer, uint8_t *size);
vn_service_status_t vn_localService_write(void *internal, vn_service_object_t object, void *value, uint8_t *size);

#endif /* VN_REMOTE_SERVICEIMPL_H */
