/* Stand-in for the board runtime's declarations that the test templates use. */
#ifndef VN_BOARD_H
#define VN_BOARD_H

#include <stdint.h>

#define UART_BAUD_38400 38400u

void vn_board_init(void);
void vn_modbus_init(uint8_t slaveId, uint32_t baudRate);

#endif
