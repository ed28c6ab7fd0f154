/*
 * Wraps ModbusService in plain C functions around an opaque pointer. A caller creates a service,
 * connects it by device name, and finally hands it to the destroy function, which alone frees it.
 */
#include "mbservice/ModbusServiceC.h"

#include "mbservice/ModbusService.h"
#include "orvocom/com/Serial.h"

ModbusService* modbusService_create(void) {
    return new ModbusService();
}

// The line settings are cast unchecked, and Serial::create takes them in another order than this
// function: data bits and flow control come before parity and stop bits.
unsigned char modbusService_connect(ModbusService* service, const char* name, int baudRate, int parity,
                                    int dataBits, int stopBits, int flowControl, unsigned char lowLatency) {
    if (service == nullptr || name == nullptr)
        return 0;
    return service->connect(orvocom::com::Serial::create(
        name, static_cast<baudRate_t>(baudRate), static_cast<dataBits_t>(dataBits),
        static_cast<flowControl_t>(flowControl), static_cast<parityMode_t>(parity),
        static_cast<stopBits_t>(stopBits), lowLatency != 0, nullptr));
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
    // The result is ignored, as false only means that nothing was connected.
    service->disconnect();
    delete service;
}
