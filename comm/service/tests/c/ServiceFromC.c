/* A plain C program on the service's C functions: it builds only if the
 * header is C, and exits with the number of the first check that failed. Its
 * argument names a serial device it may connect to. */
#include "mbservice/ModbusServiceC.h"

#include <stddef.h>

int main(int argc, char** argv) {
    ModbusService* service = modbusService_create();
    if (service == NULL)
        return 1;
    if (modbusService_setSlaveId(service, 0) || modbusService_setSlaveId(service, 248))
        return 2;
    if (!modbusService_setSlaveId(service, 247) || !modbusService_setSlaveId(service, 1))
        return 3;
    /* Nothing connected yet. */
    if (modbusService_disconnect(service))
        return 4;
    if (modbusService_disconnect(NULL) || modbusService_setSlaveId(NULL, 1))
        return 5;
    /* 115200 baud, no parity, 8 data bits, one stop bit, no flow control. */
    if (modbusService_connect(service, "/dev/no-such-serial-device", 11, 1, 3, 0, 0, 0) ||
        modbusService_connect(NULL, argv[1], 11, 1, 3, 0, 0, 0))
        return 6;
    if (argc < 2 || !modbusService_connect(service, argv[1], 11, 1, 3, 0, 0, 0))
        return 7;
    if (!modbusService_disconnect(service))
        return 8;
    modbusService_destroy(service);
    modbusService_destroy(NULL);
    return 0;
}
