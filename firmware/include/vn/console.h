#ifndef VN_CONSOLE_H
#define VN_CONSOLE_H

/* The console: a UART at 9600 baud, 8 data bits, no parity, one stop bit,
 * behind the C library's character functions. On the board these replace
 * the C library's own; a PC build, whose C library keeps its functions,
 * names them vn_host_console_getchar and so on. */

#include "vn/uart.h"

#ifdef VN_HOST_REGISTERS
#define VN_CONSOLE_NAME(name) vn_host_console_##name
#else
#define VN_CONSOLE_NAME(name) name
#endif

/* Sets `uart` up as the console; the line always runs at 9600 baud, whatever
 * `baudRate` says. 0 on success. */
int8_t ConsoleInit(vn_uart_t* uart, uint32_t baudRate);

/* The byte in the console's receive register, without waiting; -1 (EOF)
 * before ConsoleInit. */
int VN_CONSOLE_NAME(getchar)(void);
/* Sends the byte and returns it; -1 (EOF) when it could not be sent. */
int VN_CONSOLE_NAME(putchar)(int c);
/* Sends the string and a line feed and returns 1; -1 (EOF) when they could
 * not be sent. */
int VN_CONSOLE_NAME(puts)(const char* text);

#endif /* VN_CONSOLE_H */
