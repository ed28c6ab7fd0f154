// Input capture: the time between edges, from the capture registers and the
// ticks the timer counted between them.

#include "HostRegisters.h"

#include <cmath>

namespace {

using firmware_testing::HostRegisters;

class Capture : public HostRegisters {
protected:
    // The hardware's side: a capture of `count` on the channel, and a tick.
    // (The fake status register is plain memory: writing a flag's complement
    // to clear it sets the others, so each event writes the whole register.)
    static void capture(uintptr_t tim, uint8_t channel, uint16_t count) {
        TIM_CCR(tim, channel) = count;
        TIM_SR(tim) = TIM_SR_CCIF(channel);
    }
    static void tick(uintptr_t tim, void (*isr)()) {
        TIM_SR(tim) = TIM_SR_UIF;
        isr();
    }
    static uint32_t pinField(uintptr_t port, uint8_t pin) {
        return ((pin < 8 ? GPIO_CRL(port) : GPIO_CRH(port)) >> GPIO_CR_SHIFT(pin)) & 0xF;
    }
};

TEST_F(Capture, SetsUpTheChannelItsPinAndAnUnsetTimer) {
    ASSERT_EQ(vn_timer_input_capture_init(&vn_timer0, 2, 1), 0);
    // The timer ticks every 500 us and runs.
    EXPECT_EQ(TIM_ARR(TIM2_BASE), 17999u);
    EXPECT_EQ(TIM_CR1(TIM2_BASE) & TIM_CR1_CEN, TIM_CR1_CEN);
    // CC2S = 01 (IC2 on TI2), no prescaler or filter; CC2E and CC2P (falling).
    EXPECT_EQ(TIM_CCMR1(TIM2_BASE), 0x0100u);
    EXPECT_EQ(TIM_CCER(TIM2_BASE), 0x0030u);
    EXPECT_EQ(TIM_DIER(TIM2_BASE) & TIM_DIER_CCIE(2), TIM_DIER_CCIE(2));
    EXPECT_EQ(pinField(GPIOA_BASE, 1), 0x4u); // PA1 floating input

    ASSERT_EQ(vn_timer_input_capture_init(&vn_timer3, 4, 0), 0);
    EXPECT_EQ(TIM_CCMR2(TIM3_BASE), 0x0100u);
    EXPECT_EQ(TIM_CCER(TIM3_BASE), 0x1000u); // rising edge
    EXPECT_EQ(pinField(GPIOB_BASE, 1), 0x4u);

    ASSERT_EQ(vn_timer_input_capture_init(&vn_timer1, 1, 0), 0);
    EXPECT_EQ(pinField(GPIOE_BASE, 9), 0x4u);
    EXPECT_EQ(NVIC_ISER(0) & (1u << NVIC_TIM1_CC_IRQ), 1u << NVIC_TIM1_CC_IRQ);
}

TEST_F(Capture, RefusesChannelsOutsideOneToFourAndObjectsThatAreNoTimer) {
    uint32_t period = 0;
    vn_timer_t stranger{};
    for (uint8_t channel : {0, 5}) {
        EXPECT_EQ(vn_timer_input_capture_init(&vn_timer0, channel, 0), VN_TIMER_ERROR_REFUSED);
        EXPECT_EQ(vn_timer_input_capture_get(&vn_timer0, channel, &period), VN_TIMER_ERROR_REFUSED);
        EXPECT_EQ(vn_timer_input_capture_stop(&vn_timer0, channel), VN_TIMER_ERROR_REFUSED);
    }
    EXPECT_EQ(vn_timer0.initialised, 0); // nothing was set up
    EXPECT_EQ(vn_timer_input_capture_init(&stranger, 1, 0), VN_TIMER_ERROR_NOT_A_TIMER);
}

TEST_F(Capture, ReportsNoPeriodBeforeTwoCaptures) {
    uint32_t period = 0;
    EXPECT_EQ(vn_timer_input_capture_get(&vn_timer0, 1, &period), 0); // not even set up
    EXPECT_EQ(period, 65535u);
    ASSERT_EQ(vn_timer_input_capture_init(&vn_timer0, 1, 0), 0);
    EXPECT_EQ(vn_timer_input_capture_get(&vn_timer0, 1, &period), 0);
    EXPECT_EQ(period, 65535u);
}

TEST_F(Capture, TwoCapturesOneTickApartAtEqualCountsAreTheTickLengthPlusOne) {
    ASSERT_EQ(vn_timer_input_capture_init(&vn_timer0, 1, 0), 0);
    capture(TIM2_BASE, 1, 5000);
    tim2_isr();
    tick(TIM2_BASE, tim2_isr);
    capture(TIM2_BASE, 1, 5000);
    tim2_isr();
    uint32_t period = 0;
    ASSERT_EQ(vn_timer_input_capture_get(&vn_timer0, 1, &period), 0);
    EXPECT_EQ(period, 501u);
    EXPECT_EQ(TIM_SR(TIM2_BASE) & TIM_SR_CCIF(1), 0u);
}

TEST_F(Capture, PeriodsMatchTheCountsBetweenTheEdges) {
    struct Case {
        uint32_t ticks;
        uint16_t previous, latest;
    };
    ASSERT_EQ(vn_timer_input_capture_init(&vn_timer3, 3, 0), 0);
    for (const Case& c : {Case{1, 0, 0}, Case{3, 1000, 17000}, Case{0, 100, 9000}, Case{1, 17000, 1000},
                          Case{2000, 17999, 0}, Case{7, 9000, 9000}}) {
        capture(TIM3_BASE, 3, c.previous);
        tim3_isr();
        for (uint32_t i = 0; i < c.ticks; ++i)
            tick(TIM3_BASE, tim3_isr);
        capture(TIM3_BASE, 3, c.latest);
        tim3_isr();
        uint32_t period = 0;
        ASSERT_EQ(vn_timer_input_capture_get(&vn_timer3, 3, &period), 0);
        // 36 counts per microsecond, 18000 counts per tick; the capture
        // rounds up by about a microsecond.
        const double counts = double(c.ticks) * 18000.0 - c.previous + c.latest;
        EXPECT_LE(std::fabs(double(period) - counts / 36.0), 2.0)
            << c.ticks << " ticks, " << c.previous << " to " << c.latest << ": " << period;
    }
}

TEST_F(Capture, Timer1ServesOnePendingChannelPerInterrupt) {
    ASSERT_EQ(vn_timer_input_capture_init(&vn_timer1, 1, 0), 0);
    ASSERT_EQ(vn_timer_input_capture_init(&vn_timer1, 3, 0), 0);
    TIM_CCR(TIM1_BASE, 1) = 100;
    TIM_CCR(TIM1_BASE, 3) = 300;
    TIM_SR(TIM1_BASE) = TIM_SR_CCIF(1) | TIM_SR_CCIF(3);
    tim1_cc_isr();
    EXPECT_EQ(vn_timer1.capture[0].latest, 100);
    EXPECT_EQ(vn_timer1.capture[2].latest, 0);
    tim1_cc_isr();
    EXPECT_EQ(vn_timer1.capture[2].latest, 300);
}

TEST_F(Capture, AStoppedChannelRecordsNoMoreCaptures) {
    ASSERT_EQ(vn_timer_input_capture_init(&vn_timer0, 4, 0), 0);
    ASSERT_EQ(vn_timer_input_capture_stop(&vn_timer0, 4), 0);
    EXPECT_EQ(TIM_DIER(TIM2_BASE) & TIM_DIER_CCIE(4), 0u);
    capture(TIM2_BASE, 4, 1234);
    tim2_isr();
    EXPECT_EQ(vn_timer0.capture[3].latest, 0);
}

} // namespace
