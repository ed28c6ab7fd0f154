// Clock and core set-up, checked against the register values of the
// reference manual (RM0008, PM0056).

#include "HostRegisters.h"

extern "C" {
#include "vn/timer/sleep.h"
}

namespace {

using firmware_testing::HostRegisters;

class SystemInit : public HostRegisters {};

TEST_F(SystemInit, RunsThePllAt36MHzFromTheHalvedCrystal) {
    // The clock starts at once: crystal, PLL and switch report ready.
    RCC_CR = RCC_CR_HSERDY | RCC_CR_PLLRDY;
    RCC_CFGR = RCC_CFGR_SWS_PLL;
    system_init();

    // CFGR: PLLMUL 0111 (x9), PLLXTPRE 1 (HSE/2), PLLSRC 1, ADCPRE 01 (/4),
    // PPRE2, PPRE1, HPRE 0 (not divided), SW 10 (PLL).
    EXPECT_EQ(RCC_CFGR & ~RCC_CFGR_SWS_MASK, 0x001F4002u);
    EXPECT_EQ(RCC_CR & (RCC_CR_HSEON | RCC_CR_PLLON), RCC_CR_HSEON | RCC_CR_PLLON);
    // One wait state, prefetch buffer on.
    EXPECT_EQ(FLASH_ACR & 0x17u, 0x11u);
    EXPECT_EQ(SCB_VTOR, 0x08000000u);
    // Key 0x05FA, PRIGROUP 6: one bit of pre-emption priority.
    EXPECT_EQ(SCB_AIRCR, 0x05FA0600u);
}

TEST_F(SystemInit, FallsBackToTheInternalOscillatorWhenTheCrystalDoesNotStart) {
    RCC_CR = RCC_CR_PLLRDY;
    RCC_CFGR = RCC_CFGR_SWS_PLL;
    system_init();

    // HSI/2 x 9 = 36 MHz: PLLSRC and PLLXTPRE clear, the crystal switched off.
    EXPECT_EQ(RCC_CFGR & ~RCC_CFGR_SWS_MASK, 0x001C4002u);
    EXPECT_EQ(RCC_CR & RCC_CR_HSEON, 0u);
}

TEST_F(SystemInit, StaysOnTheInternalClockWhenNothingBecomesReady) {
    // As under QEMU, where the clock registers read 0: every wait ends.
    system_init();
    EXPECT_EQ(RCC_CFGR & RCC_CFGR_SW_MASK, RCC_CFGR_SW_HSI);
    EXPECT_EQ(SCB_VTOR, 0x08000000u);
}

TEST_F(HostRegisters, GpioEnableClocksPortsAToGAndSwitchesTheDebugPortsOff) {
    gpio_enable();
    // APB2ENR: AFIOEN (bit 0), IOPAEN to IOPGEN (bits 2 to 8).
    EXPECT_EQ(RCC_APB2ENR, 0x1FDu);
    // SWJ_CFG 100: JTAG-DP and SW-DP disabled.
    EXPECT_EQ(AFIO_MAPR, 0x04000000u);
}

TEST_F(HostRegisters, NvicPriorityBytesHoldOnePreemptionBitAndThreeSubPriorityBits) {
    struct Case {
        uint8_t preemption, sub, byte;
    };
    for (const Case& c : {Case{0, 0, 0x00}, Case{0, 1, 0x10}, Case{1, 0, 0x80}, Case{1, 7, 0xF0}})
        EXPECT_EQ(nvic_priority(c.preemption, c.sub), c.byte) << int(c.preemption) << "/" << int(c.sub);

    nvic_enable_irq(NVIC_USART1_IRQ, 0, 0);
    nvic_enable_irq(NVIC_TIM2_IRQ, 0, 1);
    // ISER0 bits 28 (TIM2) and 37 - 32 in ISER1 (USART1); IPR bytes at 0xE000E400 + n.
    EXPECT_EQ(NVIC_ISER(0), 1u << 28);
    EXPECT_EQ(NVIC_ISER(1), 1u << 5);
    EXPECT_EQ(MMIO8(SCS_BASE + 0x400 + 28), 0x10);
}

TEST_F(HostRegisters, FreezeCountsNestedFreezesAndNeverWraps) {
    EXPECT_FALSE(vn_program_isFrozen());
    vn_program_freeze(1);
    vn_program_freeze(1);
    vn_program_freeze(0);
    EXPECT_TRUE(vn_program_isFrozen());
    vn_program_freeze(0);
    vn_program_freeze(0);
    EXPECT_FALSE(vn_program_isFrozen());
    EXPECT_EQ(vn_program_frozen, 0);

    for (int i = 0; i < 300; ++i)
        vn_program_freeze(1);
    EXPECT_EQ(vn_program_frozen, 255);
    EXPECT_TRUE(vn_program_isFrozen());
}

TEST_F(HostRegisters, BusyWaitsRunSysTickFreeAndEndEvenWhenItDoesNotCount) {
    // The fake SysTick never counts: the wait ends by its bound of polls.
    vn_msleep(25);
    vn_usleep(1500);
    EXPECT_EQ(STK_RVR, 0x00FFFFFFu);
    EXPECT_EQ(STK_CSR, 0u); // stopped again
    vn_sleep_impl(5, 0);    // no units: nothing to wait
}

} // namespace
