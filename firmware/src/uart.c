/* Serial lines on USART1 and USART2 (RM0008 section 27). */

#include "vn/uart.h"

#include "stm32f1/gpio.h"
#include "stm32f1/rcc.h"
#include "stm32f1/scb.h"
#include "stm32f1/usart.h"
#include "vn/system.h"

/* Polls of the status register before a transmission counts as stuck:
 * far longer than one character at 9600 baud takes. */
#define UART_TRANSMIT_POLLS 200000UL
#define UART_IRQ_SUB_PRIORITY 0U

#define UART_FRAME_BITS (USART_CR1_M | USART_CR1_PCE | USART_CR1_PS)
#define UART_PIN_TRANSMIT (GPIO_MODE_OUTPUT_50_MHZ | GPIO_CNF_OUTPUT_ALTFN_PUSHPULL)
#define UART_PIN_RECEIVE (GPIO_MODE_INPUT | GPIO_CNF_INPUT_FLOAT)

vn_uart_t vn_uart1;
vn_uart_t vn_uart2;

static uint8_t uart_known(const vn_uart_t* uart) {
    return uart == &vn_uart1 || uart == &vn_uart2;
}

/* Sets a pin's mode and configuration field. */
static void uart_pin(uintptr_t port, uint8_t pin, uint32_t mode) {
    volatile uint32_t* config = pin < 8 ? &GPIO_CRL(port) : &GPIO_CRH(port);
    *config = (*config & ~(GPIO_CR_FIELD_MASK << GPIO_CR_SHIFT(pin))) | (mode << GPIO_CR_SHIFT(pin));
}

/* Clocks the USART and its pins, routes them and gives the registers and
 * the interrupt number. */
static uintptr_t uart_power(const vn_uart_t* uart, uint8_t* irq) {
    if (uart == &vn_uart1) {
        RCC_APB2ENR |= RCC_APB2ENR_USART1EN | RCC_APB2ENR_IOPAEN | RCC_APB2ENR_AFIOEN;
        uart_pin(GPIOA_BASE, 9, UART_PIN_TRANSMIT);
        uart_pin(GPIOA_BASE, 10, UART_PIN_RECEIVE);
        *irq = NVIC_USART1_IRQ;
        return USART1_BASE;
    }
    RCC_APB1ENR |= RCC_APB1ENR_USART2EN;
    RCC_APB2ENR |= RCC_APB2ENR_IOPDEN | RCC_APB2ENR_AFIOEN;
    afio_remap(AFIO_MAPR_USART2_REMAP, AFIO_MAPR_USART2_REMAP);
    uart_pin(GPIOD_BASE, 5, UART_PIN_TRANSMIT);
    uart_pin(GPIOD_BASE, 6, UART_PIN_RECEIVE);
    *irq = NVIC_USART2_IRQ;
    return USART2_BASE;
}

/* The divider in sixteenths: 100 times the bus clock over 16 times the baud
 * rate, truncated, then its hundredths rounded to the nearest sixteenth as
 * the peripheral library does. A fraction that rounds up to 16/16 carries
 * into the mantissa instead of being lost. */
static uint32_t uart_baudRateDivider(uint32_t baudRate) {
    uint32_t hundredths = (uint32_t)(25ULL * VN_TIMER_CLOCK_HZ / (4ULL * baudRate));
    return hundredths / 100U * 16U + ((hundredths % 100U) * 16U + 50U) / 100U;
}

static void uart_applyLine(const vn_uart_t* uart) {
    const uintptr_t base = uart->peripheral;
    USART_BRR(base) = uart->line.baudRateDivider;
    USART_CR2(base) = (USART_CR2(base) & ~USART_CR2_STOP_MASK) | uart->line.stopBits;
    USART_CR1(base) = (USART_CR1(base) & ~UART_FRAME_BITS) | uart->line.frame;
}

int8_t vn_uart_init(vn_uart_t* uart, uint32_t baudRate, uint8_t unused1, uint8_t parity, uint8_t stopBits,
                    uint8_t dataBits, uint8_t unused2) {
    uint8_t irq = 0;
    uint8_t wordBits = dataBits == 9 ? 9U : 8U;

    (void)unused1;
    (void)unused2;
    if (!uart_known(uart) || baudRate == 0)
        return VN_UART_ERROR_REFUSED;
    uart->line.frame = 0;
    if (parity == VN_UART_PARITY_EVEN || parity == VN_UART_PARITY_ODD) {
        /* The hardware counts the parity bit in the word. */
        ++wordBits;
        uart->line.frame |= USART_CR1_PCE | (parity == VN_UART_PARITY_ODD ? USART_CR1_PS : 0U);
    }
    if (wordBits >= 9)
        uart->line.frame |= USART_CR1_M;
    uart->line.stopBits = stopBits == 2 ? USART_CR2_STOP_2 : USART_CR2_STOP_1;
    uart->line.baudRateDivider = uart_baudRateDivider(baudRate);

    uart->peripheral = uart_power(uart, &irq);
    USART_CR3(uart->peripheral) &= ~(USART_CR3_RTSE | USART_CR3_CTSE);
    uart_applyLine(uart);
    USART_CR1(uart->peripheral) |= USART_CR1_TE | USART_CR1_RE | USART_CR1_UE | USART_CR1_RXNEIE;
    nvic_enable_irq(irq, 0, UART_IRQ_SUB_PRIORITY);
    return 0;
}

/* Sets or clears an interrupt enable bit of a UART that has been set up. */
static int8_t uart_switch(vn_uart_t* uart, uint32_t enableBit, uint8_t on) {
    if (!uart_known(uart) || !uart->peripheral)
        return VN_UART_ERROR_REFUSED;
    if (on)
        USART_CR1(uart->peripheral) |= enableBit;
    else
        USART_CR1(uart->peripheral) &= ~enableBit;
    uart_applyLine(uart);
    return 0;
}

static uint8_t uart_waitTransmitEmpty(const vn_uart_t* uart) {
    uint32_t polls;
    for (polls = 0; polls < UART_TRANSMIT_POLLS; ++polls)
        if (USART_SR(uart->peripheral) & USART_SR_TXE)
            return 1;
    return 0;
}

#ifdef VN_QEMU
/* Serves the transmitter as its interrupt would, for as long as it is on. */
static void uart_pollTransmitter(vn_uart_t* uart) {
    while (USART_CR1(uart->peripheral) & USART_CR1_TXEIE) {
        if (!uart->transCallback || !uart_waitTransmitEmpty(uart)) {
            USART_CR1(uart->peripheral) &= ~USART_CR1_TXEIE;
            return;
        }
        uart->transCallback();
    }
}
#endif

int8_t vn_uart_setRecvState(vn_uart_t* uart, uint8_t on) {
    return uart_switch(uart, USART_CR1_RXNEIE, on);
}

int8_t vn_uart_setTransState(vn_uart_t* uart, uint8_t on) {
    int8_t result = uart_switch(uart, USART_CR1_TXEIE, on);
#ifdef VN_QEMU
    if (result == 0 && on)
        uart_pollTransmitter(uart);
#endif
    return result;
}

int8_t vn_uart_setRecvCallback(vn_uart_t* uart, vn_uart_callback_t callback) {
    if (!uart_known(uart))
        return VN_UART_ERROR_REFUSED;
    uart->recvCallback = callback;
    return 0;
}

int8_t vn_uart_setTransCallback(vn_uart_t* uart, vn_uart_callback_t callback) {
    if (!uart_known(uart))
        return VN_UART_ERROR_REFUSED;
    uart->transCallback = callback;
    return 0;
}

vn_uart_callback_t vn_uart_getRecvCallback(const vn_uart_t* uart) {
    return uart_known(uart) ? uart->recvCallback : 0;
}

vn_uart_callback_t vn_uart_getTransCallback(const vn_uart_t* uart) {
    return uart_known(uart) ? uart->transCallback : 0;
}

int8_t vn_uart_recvChar(vn_uart_t* uart, uint8_t* byte) {
    if (!uart_known(uart) || !uart->peripheral)
        return VN_UART_ERROR_REFUSED;
    *byte = (uint8_t)USART_DR(uart->peripheral);
    return 0;
}

int8_t vn_uart_transChar(vn_uart_t* uart, uint8_t byte) {
    if (!uart_known(uart) || !uart->peripheral)
        return VN_UART_ERROR_REFUSED;
    USART_DR(uart->peripheral) = byte;
    return uart_waitTransmitEmpty(uart) ? 0 : VN_UART_ERROR_TIMEOUT;
}

int8_t vn_uart_transString(vn_uart_t* uart, const char* text) {
    for (; *text; ++text) {
        int8_t result = vn_uart_transChar(uart, (uint8_t)*text);
        if (result != 0)
            return result;
    }
    return 0;
}

int8_t vn_uart_transStringPgm(vn_uart_t* uart, const char* text) {
    return vn_uart_transString(uart, text);
}

int8_t vn_uart_stdOutPutChar(uint8_t byte) {
    return vn_uart_transChar(&vn_uart2, byte);
}

int8_t vn_uart_redirectStdUut(vn_uart_t* uart) {
    (void)uart;
    return VN_UART_ERROR_REFUSED;
}

/* Reads the status once. A received byte (or an overrun, which reading the
 * data register clears too) goes to the receive callback, which takes it;
 * without one it is dropped, so the interrupt does not repeat for ever. A
 * free transmitter goes to the transmit callback; without one the transmit
 * interrupts are switched off for the same reason. */
static void uart_serve(vn_uart_t* uart) {
    const uintptr_t base = uart->peripheral;
    const uint32_t status = USART_SR(base);
    const uint32_t control = USART_CR1(base);

    if ((control & USART_CR1_RXNEIE) && (status & (USART_SR_RXNE | USART_SR_ORE))) {
        if (uart->recvCallback)
            uart->recvCallback();
        else
            (void)USART_DR(base);
    }
    if (((control & USART_CR1_TXEIE) && (status & USART_SR_TXE)) ||
        ((control & USART_CR1_TCIE) && (status & USART_SR_TC))) {
        if (uart->transCallback)
            uart->transCallback();
        else
            USART_CR1(base) &= ~(USART_CR1_TXEIE | USART_CR1_TCIE);
    }
}

void usart1_isr(void) {
    uart_serve(&vn_uart1);
}

void usart2_isr(void) {
    uart_serve(&vn_uart2);
}
