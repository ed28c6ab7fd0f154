#include "report.h"

#include "stm32f1/rcc.h"
#include "stm32f1/usart.h"

#define TRANSMIT_POLLS 100000U

void report_open(void) {
    RCC_APB2ENR |= RCC_APB2ENR_USART1EN;
    /* Keeps the receive interrupt of a line already set up. */
    USART1_CR1 |= USART_CR1_UE | USART_CR1_TE | USART_CR1_RE;
}

static void report_put(char c) {
    uint32_t polls;
    for (polls = 0; polls < TRANSMIT_POLLS && !(USART1_SR & USART_SR_TXE); ++polls) {
    }
    USART1_DR = (uint8_t)c;
}

void report_print(const char* text) {
    while (*text)
        report_put(*text++);
}

void report_printNumber(uint32_t value) {
    char digits[10];
    unsigned count = 0;
    do {
        digits[count++] = (char)('0' + value % 10U);
        value /= 10U;
    } while (value != 0);
    while (count > 0)
        report_put(digits[--count]);
}

/* Semihosting SYS_EXIT with ADP_Stopped_ApplicationExit. */
void report_exit(void) {
    __asm__ volatile("mov r0, #0x18\n"
                     "ldr r1, =0x20026\n"
                     "bkpt 0xab\n"
                     :
                     :
                     : "r0", "r1", "memory");
}
