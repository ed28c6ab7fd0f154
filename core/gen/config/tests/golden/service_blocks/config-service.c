#include "sdf/sdfmodel_main/sdf.h"
#include "vn/codegen.h"
#include "vn/remote/marshal.h"
#include "sdf/config.h"

/* Note: We do not put service_program_id into ROM, because we want to be able */
/*       to directly copy the value to the output buffer when marshalling!     */
VN_RAM_CONST(uint32_t) service_program_id = 0x@PROGRAM_ID@;

/* Protocol dependent object identifier alignment. */
#define OBJECT_ID_ALIGNMENT 2

/* Type definition for an object identifier table item. */
typedef struct
{
	uint16_t base; /* Lowest object identifier used for this row */
	uint16_t max; /* Highest object identifier used for this row */
	uint8_t size; /* Data type size of all data in this row */
	uint8_t flags; /* Access mode flags (e.g., read-only, read-write) */
	vn_service_marshalCallback_t marshal_cb; /* Marshal callback used when sending data */
	vn_service_demarshalCallback_t demarshal_cb; /* Demarshal callback used when receiving data */
	VN_RAM_CONST(void)** table; /* Pointer to actual object identifier mapping table */
} object_id_table_t;

/* Object identifier mapping for float */
VN_RAM_CONST(void)* object_id_to_address_float_table[1] =
{
	(VN_RAM_CONST(void)*)&port_3, /* #16 (0x10) */
};

/* Object identifier mapping for int16_t */
VN_RAM_CONST(void)* object_id_to_address_int16_t_table[1] =
{
	(VN_RAM_CONST(void)*)&port_1, /* #18 (0x12) */
};

/* Object identifier tables, grouped by data type and flags */
VN_RAM_CONST(object_id_table_t) object_id_tables[2] =
{
	{ 0x10, 0x10, 4, MODE_READ | MODE_WRITE, &vn_service_marshal_float, &vn_service_demarshal_float, &object_id_to_address_float_table[0] }, /* 1x */
	{ 0x12, 0x12, 2, MODE_READ, &vn_service_marshal_int16_t, &vn_service_demarshal_int16_t, &object_id_to_address_int16_t_table[0] }, /* 1x */
};

/* Default configuration */
VN_ROM_CONST(config_t) default_config =
{
	/* sdfmodel_main */
	{
		/* config_state_zeb_gmbh_hold_element_int16 */
		{
			/* config_state_zeb_gmbh_hold_element_int16[0] */
			{
				5, /* value */
			},
			/* config_state_zeb_gmbh_hold_element_int16[1] */
			{
				0, /* value */
			},
		},
	},
};

/* Synchronized execution handle */
vn_syncedExec_handle_t syncedExec_handle;

/* Synchronization callback function pointer */
vn_syncedExec_callback_t syncedExec_callback = 0;

vn_service_status_t vn_localService_getFlags (void* internal, vn_service_object_t object, vn_service_flags_t* buffer) {
	uint8_t i;
	(void)internal;
	for (i=0; i<(uint8_t)2; i++) {
		/* Only the first identifier of a variable names it */
		if (object_id_tables[i].base <= object && object <= object_id_tables[i].max && (object - object_id_tables[i].base) * OBJECT_ID_ALIGNMENT % ((object_id_tables[i].size < (uint8_t)2) ? 2 : object_id_tables[i].size) == 0) {
			*buffer = object_id_tables[i].flags;
			return VN_SERVICE_STATUS_SUCCESS;
		}
	}

	return VN_SERVICE_STATUS_INVALID_OBJECT_ID;
}

vn_service_status_t vn_localService_read (void* internal, vn_service_object_t object, void* buffer, uint8_t* size) {
	uint8_t i;
	(void)internal;
	for (i=0; i<(uint8_t)2; i++) {
		/* Only the first identifier of a variable names it */
		if (object_id_tables[i].base <= object && object <= object_id_tables[i].max && (object - object_id_tables[i].base) * OBJECT_ID_ALIGNMENT % ((object_id_tables[i].size < (uint8_t)2) ? 2 : object_id_tables[i].size) == 0) {
			if (*size != 0 && object_id_tables[i].size != *size) {
				return VN_SERVICE_STATUS_DATA_TYPE_MISMATCH;
			}

			if (!(object_id_tables[i].flags & MODE_READ)) {
				return VN_SERVICE_STATUS_ACCESS_DENIED;
			}

			/* Return the actual size of the data type */
			*size = object_id_tables[i].size;

			/* Read value from target location */
			object_id_tables[i].marshal_cb((uint8_t*)buffer, (void*)object_id_tables[i].table[(object - object_id_tables[i].base) * OBJECT_ID_ALIGNMENT / ((*size < (uint8_t)2) ? 2 : *size)]);

			/* Modbus requires 16 bit alignment of data, however the marshaller can't  */
			/* know this. Hence, set the second (low) byte manually if it is not used. */
			if (*size < (uint8_t)2) {
				buffer = (uint8_t*)buffer + *size;
				*(uint8_t*)buffer = 0xCC;
			}

			return VN_SERVICE_STATUS_SUCCESS;
		}
	}

	return VN_SERVICE_STATUS_INVALID_OBJECT_ID;
}

vn_service_status_t vn_localService_write (void* internal, vn_service_object_t object, void* value, uint8_t* size) {
	uint8_t i;
	(void)internal;
	for (i=0; i<(uint8_t)2; i++) {
		/* Only the first identifier of a variable names it */
		if (object_id_tables[i].base <= object && object <= object_id_tables[i].max && (object - object_id_tables[i].base) * OBJECT_ID_ALIGNMENT % ((object_id_tables[i].size < (uint8_t)2) ? 2 : object_id_tables[i].size) == 0) {
			if (*size != 0 && object_id_tables[i].size != *size) {
				return VN_SERVICE_STATUS_DATA_TYPE_MISMATCH;
			}

			if (!(object_id_tables[i].flags & MODE_WRITE)) {
				return VN_SERVICE_STATUS_ACCESS_DENIED;
			}

			/* Return the actual size of the data type */
			*size = object_id_tables[i].size;

			/* Write value to target location */
			object_id_tables[i].demarshal_cb((void*)object_id_tables[i].table[(object - object_id_tables[i].base) * OBJECT_ID_ALIGNMENT / ((*size < (uint8_t)2) ? 2 : *size)], (uint8_t*)value);

			return VN_SERVICE_STATUS_SUCCESS;
		}
	}

	return VN_SERVICE_STATUS_INVALID_OBJECT_ID;
}
