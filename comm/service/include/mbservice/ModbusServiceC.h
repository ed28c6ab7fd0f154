#ifndef MBSERVICE_MODBUS_SERVICE_C_H
#define MBSERVICE_MODBUS_SERVICE_C_H

/* The Modbus service for programs that bind by plain C names. The results
 * of type unsigned char are Booleans: 0 for false, also for a null service. */

#ifdef __cplusplus
class ModbusService;
extern "C" {
#else
typedef struct ModbusService ModbusService;
#endif

ModbusService* modbusService_create(void);
unsigned char modbusService_disconnect(ModbusService* service);
unsigned char modbusService_setSlaveId(ModbusService* service, unsigned char address);
/* Disconnects, then deletes the service; does nothing for null. */
void modbusService_destroy(ModbusService* service);

#ifdef __cplusplus
}
#endif

#endif
