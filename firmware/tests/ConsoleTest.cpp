// The console on USART2: the C library's character functions over the UART
// driver (named vn_host_console_* in the PC build).

#include "HostRegisters.h"

extern "C" {
#include "vn/console.h"
}

namespace {

using firmware_testing::HostRegisters;

class Console : public HostRegisters {};

TEST_F(Console, RunsAt9600Baud8N1WhateverRateItIsGiven) {
    ASSERT_EQ(ConsoleInit(&vn_uart2, 115200), 0);
    EXPECT_EQ(USART2_BRR, 0xEA6u);
    EXPECT_EQ(USART2_CR1 & (USART_CR1_M | USART_CR1_PCE), 0u);
    EXPECT_EQ(USART_CR2(USART2_BASE) & USART_CR2_STOP_MASK, USART_CR2_STOP_1);
    vn_uart_t other{};
    EXPECT_EQ(ConsoleInit(&other, 9600), VN_UART_ERROR_REFUSED);
}

TEST_F(Console, ReadsWithoutWaitingAndSendsThroughItsUart) {
    ASSERT_EQ(ConsoleInit(&vn_uart2, 9600), 0);
    USART2_DR = 'k';
    EXPECT_EQ(vn_host_console_getchar(), 'k');

    USART2_SR = USART_SR_TXE;
    EXPECT_EQ(vn_host_console_putchar(0x1C5), 0xC5); // sent and returned as a byte
    EXPECT_EQ(USART2_DR, 0xC5u);
    EXPECT_EQ(vn_host_console_puts("ok"), 1);
    EXPECT_EQ(USART2_DR, uint32_t('\n'));

    // A transmitter that never empties is a failure, not a success.
    USART2_SR = 0;
    EXPECT_EQ(vn_host_console_putchar('x'), -1);
    EXPECT_EQ(vn_host_console_puts("x"), -1);
}

} // namespace
