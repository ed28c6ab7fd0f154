/* Calls the generated local service functions the way the board's service
 * does and prints what they answer and what they changed, one line per call.
 * Arguments: the object identifiers of a (float, read-write), b (float,
 * read-only), hold (int16 state, read-only) and c (uint8, read-write). */

#include "sdf/sdfmodel_m/sdf.h"
#include "vn/remote/marshal.h"
#include "vn/remote/serviceimpl.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

float port_1[1] = {1.5f};
float port_2[1] = {-0.25f};
uint8_t port_3[1] = {7};
state_zeb_gmbh_hold_element_int16_t state_sdfmodel_m_instance_zeb_gmbh_hold_element_int16[1] = {{-2}};

static void marshal(uint8_t *destination, const void *source, size_t size) {
	const uint8_t *bytes = source;
	size_t i;
	for (i = 0; i < size; i++)
		destination[i] = bytes[size - 1 - i];
}

static void demarshal(void *destination, const uint8_t *source, size_t size) {
	uint8_t *bytes = destination;
	size_t i;
	for (i = 0; i < size; i++)
		bytes[size - 1 - i] = source[i];
}

void vn_service_marshal_float(uint8_t *destination, const void *source) { marshal(destination, source, 4); }
void vn_service_demarshal_float(void *destination, const uint8_t *source) { demarshal(destination, source, 4); }
void vn_service_marshal_int16_t(uint8_t *destination, const void *source) { marshal(destination, source, 2); }
void vn_service_demarshal_int16_t(void *destination, const uint8_t *source) { demarshal(destination, source, 2); }
void vn_service_marshal_uint8_t(uint8_t *destination, const void *source) { marshal(destination, source, 1); }
void vn_service_demarshal_uint8_t(void *destination, const uint8_t *source) { demarshal(destination, source, 1); }

static void flags(const char *name, vn_service_object_t object) {
	vn_service_flags_t answer = 0xFF;
	const vn_service_status_t status = vn_localService_getFlags(NULL, object, &answer);
	printf("flags %s: %d %d\n", name, (int)status, (int)answer);
}

/* A read into a buffer of 6 bytes, all 0xAA before. */
static void readObject(const char *name, vn_service_object_t object, uint8_t size) {
	uint8_t buffer[6];
	vn_service_status_t status;
	size_t i;
	memset(buffer, 0xAA, sizeof buffer);
	status = vn_localService_read(NULL, object, buffer, &size);
	printf("read %s: %d %d", name, (int)status, (int)size);
	for (i = 0; i < sizeof buffer; i++)
		printf(" %02x", buffer[i]);
	printf("\n");
}

static vn_service_status_t writeObject(vn_service_object_t object, const uint8_t *bytes, uint8_t size) {
	uint8_t value[6];
	memcpy(value, bytes, sizeof value);
	return vn_localService_write(NULL, object, value, &size);
}

int main(int argc, char **argv) {
	static const uint8_t twoAndAHalf[6] = {0x40, 0x20, 0x00, 0x00, 0x00, 0x00};
	static const uint8_t one[6] = {0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
	static const uint8_t nine[6] = {0x09, 0x00, 0x00, 0x00, 0x00, 0x00};
	vn_service_object_t a, b, hold, c;
	vn_service_status_t status;
	if (argc != 5)
		return 2;
	a = (vn_service_object_t)atoi(argv[1]);
	b = (vn_service_object_t)atoi(argv[2]);
	hold = (vn_service_object_t)atoi(argv[3]);
	c = (vn_service_object_t)atoi(argv[4]);

	flags("b", b);
	flags("a", a);
	flags("hold", hold);
	flags("c", c);
	flags("5", 5);

	readObject("a", a, 0);
	readObject("b", b, 4);
	readObject("hold", hold, 2);
	readObject("c", c, 0);
	readObject("a as 2 bytes", a, 2);
	readObject("9999", 9999, 0);

	status = writeObject(hold, one, 2);
	printf("write hold: %d %d\n", (int)status, state_sdfmodel_m_instance_zeb_gmbh_hold_element_int16[0].value);
	status = writeObject(b, twoAndAHalf, 4);
	printf("write b: %d %g\n", (int)status, port_2[0]);
	status = writeObject(a, twoAndAHalf, 1);
	printf("write a as 1 byte: %d %g\n", (int)status, port_1[0]);
	status = writeObject(a, twoAndAHalf, 4);
	printf("write a: %d %g\n", (int)status, port_1[0]);
	status = writeObject(c, nine, 0);
	printf("write c: %d %d\n", (int)status, port_3[0]);
	return 0;
}
