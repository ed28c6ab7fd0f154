// The UART driver against the USART, GPIO and interrupt registers of RM0008.

#include "HostRegisters.h"

#include <vector>

extern "C" void usart1_isr(void);
extern "C" void usart2_isr(void);

namespace {

using firmware_testing::HostRegisters;

std::vector<uint8_t> uartReceived;
int uartTransmitCalls;

void uartTakeByte() {
    uint8_t byte = 0;
    vn_uart_recvChar(&vn_uart1, &byte);
    uartReceived.push_back(byte);
}

void uartCountTransmit() {
    ++uartTransmitCalls;
}

class Uart : public HostRegisters {
protected:
    void SetUp() override {
        HostRegisters::SetUp();
        uartReceived.clear();
        uartTransmitCalls = 0;
    }
    // A pin's 4-bit mode and configuration field.
    static uint32_t pinField(uintptr_t port, unsigned pin) {
        const uint32_t config = pin < 8 ? GPIO_CRL(port) : GPIO_CRH(port);
        return (config >> ((pin & 7u) * 4u)) & 0xFu;
    }
};

// USARTDIV = 36 MHz / (16 x baud rate), BRR holding it in sixteenths
// (RM0008 section 27.3.4): the nearest sixteenth of 36 MHz / baud rate.
TEST_F(Uart, TheBaudRateRegisterHoldsTheDividerOfThe36MHzBusInSixteenths) {
    const struct {
        uint32_t baudRate;
        uint32_t brr;
    } cases[] = {
        {512000, 0x046}, // 36 MHz / (16 x 4.375): 514 286 baud
        {9600, 0xEA6},
        {19200, 0x753},
        {115200, 0x138},
        // 23.97: the fraction rounds up into the mantissa, 24.0 (93 750 baud);
        // losing the carry would give 23.0 (97 826 baud).
        {93867, 0x180},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(vn_uart_init(&vn_uart1, c.baudRate, 0, 0, 1, 8, 0), 0);
        EXPECT_EQ(USART1_BRR, c.brr) << c.baudRate;
    }
}

TEST_F(Uart, Usart1RunsOnPa9AndPa10WithItsReceiveInterrupt) {
    ASSERT_EQ(vn_uart_init(&vn_uart1, 512000, 0, 0, 1, 8, 0), 0);
    const uint32_t clocks = RCC_APB2ENR_USART1EN | RCC_APB2ENR_IOPAEN | RCC_APB2ENR_AFIOEN;
    EXPECT_EQ(RCC_APB2ENR & clocks, clocks);
    EXPECT_EQ(pinField(GPIOA_BASE, 9), 0xBu);  // alternate function push-pull, 50 MHz
    EXPECT_EQ(pinField(GPIOA_BASE, 10), 0x4u); // floating input
    EXPECT_EQ(USART1_CR1, USART_CR1_UE | USART_CR1_TE | USART_CR1_RE | USART_CR1_RXNEIE);
    EXPECT_EQ(USART_CR2(USART1_BASE) & USART_CR2_STOP_MASK, USART_CR2_STOP_1);
    EXPECT_EQ(USART_CR3(USART1_BASE) & (USART_CR3_RTSE | USART_CR3_CTSE), 0u);
    // Interrupt 37, priority byte 0: pre-emption 0, sub-priority 0.
    EXPECT_EQ(NVIC_ISER(1), 1u << (37 - 32));
    EXPECT_EQ(NVIC_IPR(NVIC_USART1_IRQ), 0u);
}

TEST_F(Uart, Usart2RunsOnItsRemappedPinsPd5AndPd6) {
    ASSERT_EQ(vn_uart_init(&vn_uart2, 9600, 0, 0, 1, 8, 0), 0);
    EXPECT_EQ(RCC_APB1ENR & RCC_APB1ENR_USART2EN, RCC_APB1ENR_USART2EN);
    EXPECT_EQ(RCC_APB2ENR & RCC_APB2ENR_IOPDEN, RCC_APB2ENR_IOPDEN);
    EXPECT_EQ(AFIO_MAPR & AFIO_MAPR_USART2_REMAP, AFIO_MAPR_USART2_REMAP);
    EXPECT_EQ(pinField(GPIOD_BASE, 5), 0xBu);
    EXPECT_EQ(pinField(GPIOD_BASE, 6), 0x4u);
    EXPECT_EQ(USART2_BRR, 0xEA6u);
    EXPECT_EQ(USART2_CR1, USART_CR1_UE | USART_CR1_TE | USART_CR1_RE | USART_CR1_RXNEIE);
    EXPECT_EQ(NVIC_ISER(1), 1u << (38 - 32));
}

// The parity bit counts in the hardware's word, so 8 data bits with parity
// take the 9-bit word.
TEST_F(Uart, ParityStopAndDataBitsSetTheFrame) {
    const struct {
        uint8_t parity, stopBits, dataBits;
        uint32_t cr1, cr2;
    } cases[] = {
        {0, 1, 8, 0, USART_CR2_STOP_1},
        {1, 1, 8, USART_CR1_PCE | USART_CR1_M, USART_CR2_STOP_1},
        {2, 2, 8, USART_CR1_PCE | USART_CR1_PS | USART_CR1_M, USART_CR2_STOP_2},
        {0, 2, 9, USART_CR1_M, USART_CR2_STOP_2},
        {7, 3, 5, 0, USART_CR2_STOP_1}, // unknown values: none, one, 8
    };
    const uint32_t frameBits = USART_CR1_PCE | USART_CR1_PS | USART_CR1_M;
    for (const auto& c : cases) {
        ASSERT_EQ(vn_uart_init(&vn_uart1, 9600, 0, c.parity, c.stopBits, c.dataBits, 0), 0);
        EXPECT_EQ(USART1_CR1 & frameBits, c.cr1) << int(c.parity) << int(c.stopBits) << int(c.dataBits);
        EXPECT_EQ(USART_CR2(USART1_BASE) & USART_CR2_STOP_MASK, c.cr2);
    }
}

TEST_F(Uart, RefusesObjectsThatAreNoUartAndUartsNotSetUp) {
    vn_uart_t other{};
    uint8_t byte = 0;
    EXPECT_EQ(vn_uart_init(&other, 9600, 0, 0, 1, 8, 0), VN_UART_ERROR_REFUSED);
    EXPECT_EQ(vn_uart_init(&vn_uart1, 0, 0, 0, 1, 8, 0), VN_UART_ERROR_REFUSED);
    EXPECT_EQ(RCC_APB2ENR, 0u);
    EXPECT_EQ(USART1_CR1, 0u);
    EXPECT_EQ(vn_uart_setRecvCallback(&other, uartTakeByte), VN_UART_ERROR_REFUSED);
    EXPECT_EQ(vn_uart_getRecvCallback(&other), nullptr);
    EXPECT_EQ(vn_uart_recvChar(&vn_uart1, &byte), VN_UART_ERROR_REFUSED);
    EXPECT_EQ(vn_uart_transChar(&vn_uart2, 'x'), VN_UART_ERROR_REFUSED);
    EXPECT_EQ(vn_uart_setTransState(&vn_uart1, 1), VN_UART_ERROR_REFUSED);
    EXPECT_EQ(vn_uart_redirectStdUut(&vn_uart2), VN_UART_ERROR_REFUSED);
}

TEST_F(Uart, SwitchingAnInterruptReappliesTheLineSettings) {
    ASSERT_EQ(vn_uart_init(&vn_uart1, 512000, 0, 1, 2, 8, 0), 0);
    USART1_BRR = 0;
    USART_CR2(USART1_BASE) = 0;
    USART1_CR1 = USART1_CR1 & ~(USART_CR1_PCE | USART_CR1_M);

    ASSERT_EQ(vn_uart_setTransState(&vn_uart1, 1), 0);
    EXPECT_EQ(USART1_CR1 & USART_CR1_TXEIE, USART_CR1_TXEIE);
    EXPECT_EQ(USART1_BRR, 0x46u);
    EXPECT_EQ(USART_CR2(USART1_BASE) & USART_CR2_STOP_MASK, USART_CR2_STOP_2);
    EXPECT_EQ(USART1_CR1 & (USART_CR1_PCE | USART_CR1_M), USART_CR1_PCE | USART_CR1_M);
    ASSERT_EQ(vn_uart_setRecvState(&vn_uart1, 0), 0);
    ASSERT_EQ(vn_uart_setTransState(&vn_uart1, 0), 0);
    EXPECT_EQ(USART1_CR1 & (USART_CR1_RXNEIE | USART_CR1_TXEIE), 0u);
}

TEST_F(Uart, TheInterruptHandsReceivedBytesAndAFreeTransmitterToTheCallbacks) {
    ASSERT_EQ(vn_uart_init(&vn_uart1, 512000, 0, 0, 1, 8, 0), 0);
    ASSERT_EQ(vn_uart_setRecvCallback(&vn_uart1, uartTakeByte), 0);
    ASSERT_EQ(vn_uart_setTransCallback(&vn_uart1, uartCountTransmit), 0);
    EXPECT_EQ(vn_uart_getRecvCallback(&vn_uart1), uartTakeByte);
    EXPECT_EQ(vn_uart_getTransCallback(&vn_uart1), uartCountTransmit);

    // An empty transmit register is no event while its interrupt is off.
    USART1_DR = 0xF8;
    USART1_SR = USART_SR_RXNE | USART_SR_TXE;
    usart1_isr();
    EXPECT_EQ(uartReceived, std::vector<uint8_t>{0xF8});
    EXPECT_EQ(uartTransmitCalls, 0);

    ASSERT_EQ(vn_uart_setTransState(&vn_uart1, 1), 0);
    USART1_SR = USART_SR_TXE;
    usart1_isr();
    EXPECT_EQ(uartTransmitCalls, 1);
    EXPECT_EQ(uartReceived.size(), 1u);

    // An overrun is served like a received byte: reading the data clears it.
    USART1_DR = 0x42;
    USART1_SR = USART_SR_ORE;
    ASSERT_EQ(vn_uart_setTransState(&vn_uart1, 0), 0);
    usart1_isr();
    EXPECT_EQ(uartReceived, (std::vector<uint8_t>{0xF8, 0x42}));
}

// Without a callback an interrupt would repeat for ever: the byte is read
// and dropped, the transmit interrupt switched off.
TEST_F(Uart, AnInterruptWithoutCallbackIsClearedNotRepeated) {
    ASSERT_EQ(vn_uart_init(&vn_uart2, 9600, 0, 0, 1, 8, 0), 0);
    ASSERT_EQ(vn_uart_setTransState(&vn_uart2, 1), 0);
    USART2_SR = USART_SR_RXNE | USART_SR_TXE;
    usart2_isr();
    EXPECT_EQ(USART2_CR1 & USART_CR1_TXEIE, 0u);
    EXPECT_EQ(USART2_CR1 & USART_CR1_RXNEIE, USART_CR1_RXNEIE);
}

TEST_F(Uart, SendingWaitsForTheTransmitRegisterAndGivesUpWhenItStaysFull) {
    ASSERT_EQ(vn_uart_init(&vn_uart2, 9600, 0, 0, 1, 8, 0), 0);
    USART2_SR = USART_SR_TXE;
    EXPECT_EQ(vn_uart_transChar(&vn_uart2, 'a'), 0);
    EXPECT_EQ(USART2_DR, uint32_t('a'));
    EXPECT_EQ(vn_uart_stdOutPutChar('b'), 0);
    EXPECT_EQ(USART2_DR, uint32_t('b'));
    EXPECT_EQ(vn_uart_transString(&vn_uart2, "xyz"), 0);
    EXPECT_EQ(USART2_DR, uint32_t('z'));
    EXPECT_EQ(vn_uart_transStringPgm(&vn_uart2, "pq"), 0);
    EXPECT_EQ(USART2_DR, uint32_t('q'));

    // A transmitter that never empties: the first byte fails, the rest is not sent.
    USART2_SR = 0;
    EXPECT_EQ(vn_uart_transString(&vn_uart2, "st"), VN_UART_ERROR_TIMEOUT);
    EXPECT_EQ(USART2_DR, uint32_t('s'));
}

} // namespace
