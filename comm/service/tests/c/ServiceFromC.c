/* A plain C program on the service's C functions: it builds only if the
 * header is C, and exits with the number of the first check that failed. */
#include "mbservice/ModbusServiceC.h"

#include <stddef.h>

int main(void) {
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
    modbusService_destroy(service);
    modbusService_destroy(NULL);
    return 0;
}
