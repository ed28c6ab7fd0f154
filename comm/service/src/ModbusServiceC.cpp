#include "mbservice/ModbusServiceC.h"

#include "mbservice/ModbusService.h"

ModbusService* modbusService_create(void) {
    return new ModbusService();
}

unsigned char modbusService_disconnect(ModbusService* service) {
    return service != nullptr && service->disconnect();
}

unsigned char modbusService_setSlaveId(ModbusService* service, unsigned char address) {
    return service != nullptr && service->setSlaveId(address);
}

void modbusService_destroy(ModbusService* service) {
    if (service == nullptr)
        return;
    service->disconnect();
    delete service;
}
