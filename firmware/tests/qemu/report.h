#ifndef QEMU_REPORT_H
#define QEMU_REPORT_H

/* How the test images report under QEMU: lines on USART1, sent polled (QEMU's
 * USART raises only the receive interrupt), and the end of the run through
 * semihosting. */

#include <stdint.h>

void report_open(void);
void report_print(const char* text);
void report_printNumber(uint32_t value);
/* Ends QEMU with exit code 0. */
void report_exit(void);

#endif /* QEMU_REPORT_H */
