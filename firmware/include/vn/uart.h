#ifndef VN_UART_H
#define VN_UART_H

/* The board's serial lines: vn_uart1 drives USART1 (PA9 transmit, PA10
 * receive: the host link), vn_uart2 drives USART2 on its remapped pins PD5
 * and PD6 (the console). Received bytes and a free transmit register are
 * reported through callbacks from the UART's interrupt. Every operation
 * returns 0 on success. */

#include "vn/stdtypes.h"

/* The transmit register did not empty in time. */
#define VN_UART_ERROR_TIMEOUT 1
/* The object is neither vn_uart1 nor vn_uart2, or the request is not
 * supported. */
#define VN_UART_ERROR_REFUSED 2

#define VN_UART_PARITY_NONE 0
#define VN_UART_PARITY_EVEN 1
#define VN_UART_PARITY_ODD 2

typedef void (*vn_uart_callback_t)(void);

/* A line's settings as register values, re-applied whenever the UART's
 * interrupts are switched. */
typedef struct {
    uint32_t baudRateDivider; /* BRR */
    uint32_t frame;           /* CR1: word length and parity */
    uint32_t stopBits;        /* CR2: stop bits */
} vn_uart_line_t;

typedef struct {
    vn_uart_callback_t recvCallback;
    vn_uart_callback_t transCallback;
    uintptr_t peripheral; /* base address of the USART's registers; 0 before vn_uart_init */
    vn_uart_line_t line;
} vn_uart_t;

extern vn_uart_t vn_uart1;
extern vn_uart_t vn_uart2;

/* Sets the UART up with receiver and transmitter on, no flow control, and
 * the receive interrupt on (pre-emption 0, sub-priority 0). Parity: 0 none,
 * 1 even, 2 odd, any other value none; 2 stop bits or else one; 9 data bits
 * or else 8. The parity bit comes on top of the data bits. The divider is
 * computed from the 36 MHz bus clock and rounded to the nearest sixteenth. */
int8_t vn_uart_init(vn_uart_t* uart, uint32_t baudRate, uint8_t unused1, uint8_t parity, uint8_t stopBits,
                    uint8_t dataBits, uint8_t unused2);

/* Switch the receive-not-empty / transmit-empty interrupt on or off. Under
 * QEMU, whose USART raises no transmit interrupt, switching the transmit
 * interrupt on runs the transmit callback polled, byte by byte, until it is
 * switched off again. */
int8_t vn_uart_setRecvState(vn_uart_t* uart, uint8_t on);
int8_t vn_uart_setTransState(vn_uart_t* uart, uint8_t on);

int8_t vn_uart_setRecvCallback(vn_uart_t* uart, vn_uart_callback_t callback);
int8_t vn_uart_setTransCallback(vn_uart_t* uart, vn_uart_callback_t callback);
vn_uart_callback_t vn_uart_getRecvCallback(const vn_uart_t* uart);
vn_uart_callback_t vn_uart_getTransCallback(const vn_uart_t* uart);

/* The byte in the receive register, without waiting. */
int8_t vn_uart_recvChar(vn_uart_t* uart, uint8_t* byte);
/* Writes the byte, then waits (bounded) until the transmit register is
 * empty again. */
int8_t vn_uart_transChar(vn_uart_t* uart, uint8_t byte);
/* Send a zero-terminated string byte by byte and stop at the first failure;
 * the second takes strings in flash, which the processor reads like RAM. */
int8_t vn_uart_transString(vn_uart_t* uart, const char* text);
int8_t vn_uart_transStringPgm(vn_uart_t* uart, const char* text);

/* Sends the byte on vn_uart2. */
int8_t vn_uart_stdOutPutChar(uint8_t byte);
/* Standard output cannot be redirected: always VN_UART_ERROR_REFUSED. */
int8_t vn_uart_redirectStdUut(vn_uart_t* uart);

#endif /* VN_UART_H */
