/* The Modbus slave's port over a UART and a slot of the system alarm. */

#include "vn/mbport.h"

#include "stm32f1/usart.h"
#include "vn/interrupts.h"
#include "vn/modbus/mbrtu.h"
#include "vn/timer/alarm_inst.h"
#include "vn/uart.h"

typedef struct {
    vn_uart_t* uart;
    uint8_t silenceSlot;
    uint8_t hasSilenceSlot;
    uint32_t savedMask;
} mbport_device_t;

static mbport_device_t mbportUart1 = {&vn_uart1, 0, 0, 0};

static void mbport_silenceEnded(void* argument) {
    (void)argument;
    xMBRTUTimerT35Expired();
}

static uint8_t mbport_ownsSilenceSlot(const mbport_device_t* port) {
    return port->hasSilenceSlot && vn_alarm_exists(&vn_alarm0, port->silenceSlot) &&
           vn_alarm0.slots[port->silenceSlot].callback == mbport_silenceEnded;
}

static int8_t mbport_open(void* device, uint32_t baudRate, eMBParity parity, uint16_t silence_us) {
    mbport_device_t* port = device;

    if (vn_uart_init(port->uart, baudRate, 0, (uint8_t)parity, 1, 8, 0) != 0)
        return -1;
    /* Off until the slave is enabled. */
    vn_uart_setRecvState(port->uart, 0);
    vn_uart_setRecvCallback(port->uart, xMBRTUReceiveFSM);
    vn_uart_setTransCallback(port->uart, xMBRTUTransmitFSM);
    /* Opened again, the port gives its slot back first, unless the alarm has
     * been set up anew and the slot is no longer the port's. */
    if (mbport_ownsSilenceSlot(port))
        vn_alarm_destroy(&vn_alarm0, port->silenceSlot);
    port->hasSilenceSlot = 0;
    if (vn_alarm_create(&vn_alarm0, silence_us, 0, 1, mbport_silenceEnded, 0, &port->silenceSlot) != 0)
        return -1;
    port->hasSilenceSlot = 1;
    return 0;
}

static void mbport_enable(void* device, bool receive, bool transmit) {
    mbport_device_t* port = device;

    /* Receiver first: under QEMU switching the transmitter on sends the
     * whole reply before returning, and its end switches the receiver on. */
    vn_uart_setRecvState(port->uart, receive);
    vn_uart_setTransState(port->uart, transmit);
}

static void mbport_putByte(void* device, uint8_t byte) {
    mbport_device_t* port = device;

    /* Called when the transmit register is empty: no wait. */
    USART_DR(port->uart->peripheral) = byte;
}

static uint8_t mbport_getByte(void* device) {
    mbport_device_t* port = device;
    uint8_t byte = 0;

    vn_uart_recvChar(port->uart, &byte);
    return byte;
}

static void mbport_startTimer(void* device) {
    mbport_device_t* port = device;

    if (mbport_ownsSilenceSlot(port))
        vn_alarm_start(&vn_alarm0, port->silenceSlot);
}

static void mbport_stopTimer(void* device) {
    mbport_device_t* port = device;

    if (mbport_ownsSilenceSlot(port))
        vn_alarm_stop(&vn_alarm0, port->silenceSlot);
}

static void mbport_enterCritical(void* device) {
    mbport_device_t* port = device;
    uint32_t mask = popInterrupts();

    disableInterrupts();
    port->savedMask = mask;
}

static void mbport_exitCritical(void* device) {
    mbport_device_t* port = device;

    pushInterrupts(port->savedMask);
}

static const vn_mb_portOps_t mbportOps = {mbport_open,          mbport_enable,      mbport_putByte,
                                          mbport_getByte,       mbport_startTimer,  mbport_stopTimer,
                                          mbport_enterCritical, mbport_exitCritical};

const vn_mb_port_t vn_mbport_uart1 = {&mbportOps, &mbportUart1};
