#ifndef VN_MODBUS_PORT_H
#define VN_MODBUS_PORT_H

/* How the slave reaches its serial line and its silence timer: a table of
 * operations on a device, so that the protocol code never knows the
 * hardware. The port reports to the RTU layer (vn/modbus/mbrtu.h):
 * xMBRTUReceiveFSM when a byte has arrived, xMBRTUTransmitFSM when the line
 * takes the next byte, xMBRTUTimerT35Expired when the silence timer ran out.
 * The three may run in interrupts of one pre-emption priority, so that none
 * interrupts another; the protocol guards what it shares with them by the
 * critical section, which must hold them all off. */

#include "vn/modbus/types.h"

typedef struct {
    /* Sets the line up (8 data bits, one stop bit) and a silence timer of
     * `silence_us` microseconds, with receiver, transmitter and timer off.
     * 0 on success. */
    int8_t (*open)(void* device, uint32_t baudRate, eMBParity parity, uint16_t silence_us);
    /* Switches the receiver and the transmitter on or off. While the
     * transmitter is on, the port calls xMBRTUTransmitFSM whenever the line
     * takes a byte. */
    void (*enable)(void* device, bool receive, bool transmit);
    void (*putByte)(void* device, uint8_t byte);
    /* The byte whose arrival the port has just reported. */
    uint8_t (*getByte)(void* device);
    /* Starts the silence timer with its full period, also when it runs. */
    void (*startTimer)(void* device);
    void (*stopTimer)(void* device);
    void (*enterCritical)(void* device);
    void (*exitCritical)(void* device);
} vn_mb_portOps_t;

/* A port: its operations and the device they drive. */
typedef struct {
    const vn_mb_portOps_t* ops;
    void* device;
} vn_mb_port_t;

#endif /* VN_MODBUS_PORT_H */
