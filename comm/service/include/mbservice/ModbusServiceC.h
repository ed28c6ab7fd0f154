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
/* Connects over the serial device `name` with the port library's line
 * settings (the values of baudRate_t, parityMode_t, dataBits_t, stopBits_t
 * and flowControl_t); false when the device does not open. */
unsigned char modbusService_connect(ModbusService* service, const char* name, int baudRate, int parity,
                                    int dataBits, int stopBits, int flowControl, unsigned char lowLatency);
unsigned char modbusService_disconnect(ModbusService* service);
unsigned char modbusService_setSlaveId(ModbusService* service, unsigned char address);
/* Disconnects, then deletes the service; does nothing for null. */
void modbusService_destroy(ModbusService* service);

#ifdef __cplusplus
}
#endif

#endif
