/* The console on a UART. */

#include "vn/console.h"

#define CONSOLE_BAUD_RATE 9600U
#define CONSOLE_EOF (-1)

static vn_uart_t* consoleUart;

int8_t ConsoleInit(vn_uart_t* uart, uint32_t baudRate) {
    int8_t result;

    (void)baudRate;
    result = vn_uart_init(uart, CONSOLE_BAUD_RATE, 0, VN_UART_PARITY_NONE, 1, 8, 0);
    if (result == 0)
        consoleUart = uart;
    return result;
}

int VN_CONSOLE_NAME(getchar)(void) {
    uint8_t byte;

    if (!consoleUart || vn_uart_recvChar(consoleUart, &byte) != 0)
        return CONSOLE_EOF;
    return byte;
}

int VN_CONSOLE_NAME(putchar)(int c) {
    if (!consoleUart || vn_uart_transChar(consoleUart, (uint8_t)c) != 0)
        return CONSOLE_EOF;
    return (uint8_t)c;
}

int VN_CONSOLE_NAME(puts)(const char* text) {
    if (!consoleUart || vn_uart_transString(consoleUart, text) != 0 ||
        vn_uart_transChar(consoleUart, '\n') != 0)
        return CONSOLE_EOF;
    return 1;
}
