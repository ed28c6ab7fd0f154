// Hardware timer set-up and ticks, against the timer registers of RM0008.

#include "HostRegisters.h"

namespace {

using firmware_testing::HostRegisters;

int ticksSeen;
void countTick() {
    ++ticksSeen;
}

class Timer : public HostRegisters {
protected:
    void SetUp() override {
        HostRegisters::SetUp();
        ticksSeen = 0;
    }
    // The timer's update event, as the hardware raises it. (The fake status
    // register is plain memory: the whole register is written.)
    static void raiseUpdate(uintptr_t tim) { TIM_SR(tim) = TIM_SR_UIF; }
};

TEST_F(Timer, TheSystemTickOf500UsCountsTimer2To17999) {
    ASSERT_EQ(vn_timer_init(&vn_timer0, 1, 500, VN_TIMER_PERIODIC, countTick), 0);
    EXPECT_EQ(TIM_ARR(TIM2_BASE), 17999u);
    EXPECT_EQ(TIM_PSC(TIM2_BASE), 0u);
    EXPECT_EQ(TIM_EGR(TIM2_BASE), TIM_EGR_UG);
    EXPECT_EQ(TIM_DIER(TIM2_BASE) & TIM_DIER_UIE, TIM_DIER_UIE);
    EXPECT_EQ(TIM_CR1(TIM2_BASE) & (TIM_CR1_CEN | TIM_CR1_DIR_DOWN), 0u); // counts up, stopped
    EXPECT_EQ(RCC_APB1ENR & RCC_APB1ENR_TIM2EN, RCC_APB1ENR_TIM2EN);
    // Interrupt 28 enabled, priority byte 0x10: pre-emption 0, sub-priority 1.
    EXPECT_EQ(NVIC_ISER(0), 1u << 28);
    EXPECT_EQ(NVIC_IPR(NVIC_TIM2_IRQ), 0x10);
    EXPECT_EQ(vn_timer_tickLength(&vn_timer0), 500u);

    ASSERT_EQ(vn_timer_start(&vn_timer0), 0);
    EXPECT_EQ(TIM_CR1(TIM2_BASE) & TIM_CR1_CEN, TIM_CR1_CEN);
    ASSERT_EQ(vn_timer_stop(&vn_timer0), 0);
    EXPECT_EQ(TIM_CR1(TIM2_BASE) & TIM_CR1_CEN, 0u);
}

TEST_F(Timer, PrescalerAndPeriodGiveTheCountsPerTick) {
    struct Case {
        uint16_t prescaler;
        uint32_t period_us;
        uint32_t arr, psc;
    };
    for (const Case& c : {Case{0, 500, 17999, 0}, Case{36, 1000, 999, 35}, Case{2, 100, 1799, 1},
                          Case{1, 1820, 65519, 0}, Case{36000, 1000000, 999, 35999}}) {
        SetUp();
        ASSERT_EQ(vn_timer_init(&vn_timer3, c.prescaler, c.period_us, VN_TIMER_PERIODIC, nullptr), 0)
            << c.prescaler << "/" << c.period_us;
        EXPECT_EQ(TIM_ARR(TIM3_BASE), c.arr) << c.prescaler << "/" << c.period_us;
        EXPECT_EQ(TIM_PSC(TIM3_BASE), c.psc) << c.prescaler << "/" << c.period_us;
    }
}

TEST_F(Timer, RefusesWhatItCannotTickAndObjectsThatAreNoTimer) {
    vn_timer_t stranger{};
    EXPECT_EQ(vn_timer_init(&stranger, 1, 500, VN_TIMER_PERIODIC, nullptr), VN_TIMER_ERROR_NOT_A_TIMER);
    EXPECT_EQ(vn_timer_start(&stranger), VN_TIMER_ERROR_NOT_A_TIMER);
    EXPECT_EQ(vn_timer_start(&vn_timer0), VN_TIMER_ERROR_NOT_A_TIMER); // not set up yet
    EXPECT_EQ(vn_timer_init(&vn_timer0, 1, 500, VN_TIMER_MODE_REFUSED, nullptr), VN_TIMER_ERROR_REFUSED);
    // 1821 us at prescaler 1 needs 65556 counts: more than the counter holds,
    // and a capped counter would tick at another period than the one stored.
    EXPECT_EQ(vn_timer_init(&vn_timer0, 1, 1821, VN_TIMER_PERIODIC, nullptr), VN_TIMER_ERROR_REFUSED);
    EXPECT_EQ(vn_timer_init(&vn_timer0, 1, 0, VN_TIMER_PERIODIC, nullptr), VN_TIMER_ERROR_REFUSED);
    // One count per tick needs an auto-reload value of 0, which stops the counter.
    EXPECT_EQ(vn_timer_init(&vn_timer0, 36000, 1000, VN_TIMER_PERIODIC, nullptr), VN_TIMER_ERROR_REFUSED);
    EXPECT_EQ(vn_timer0.initialised, 0);
    EXPECT_EQ(TIM_DIER(TIM2_BASE), 0u);
}

TEST_F(Timer, EveryUpdateInterruptIsOneTick) {
    ASSERT_EQ(vn_timer_init(&vn_timer0, 1, 500, VN_TIMER_PERIODIC, countTick), 0);
    TIM_SR(TIM2_BASE) = 0;
    vn_timer_start(&vn_timer0);
    for (int i = 0; i < 3; ++i) {
        raiseUpdate(TIM2_BASE);
        tim2_isr();
        EXPECT_EQ(TIM_SR(TIM2_BASE) & TIM_SR_UIF, 0u);
    }
    tim2_isr(); // no update pending: no tick
    EXPECT_EQ(ticksSeen, 3);
    EXPECT_EQ(TIM_CR1(TIM2_BASE) & TIM_CR1_CEN, TIM_CR1_CEN);
}

TEST_F(Timer, InitialisationLeavesNoUpdatePendingThatWouldTickEarly) {
    ASSERT_EQ(vn_timer_init(&vn_timer0, 1, 500, VN_TIMER_PERIODIC, countTick), 0);
    EXPECT_EQ(TIM_SR(TIM2_BASE) & TIM_SR_UIF, 0u);
}

TEST_F(Timer, AOneShotTimerStopsAfterItsTick) {
    ASSERT_EQ(vn_timer_init(&vn_timer1, 1, 1000, VN_TIMER_ONE_SHOT, countTick), 0);
    // Timer 1 with its full remap, the debug ports staying off.
    EXPECT_EQ(AFIO_MAPR & (AFIO_MAPR_TIM1_REMAP_MASK | AFIO_MAPR_SWJ_CFG_MASK), 0x040000C0u);
    vn_timer_start(&vn_timer1);
    TIM_CNT(TIM1_BASE) = 1234;
    raiseUpdate(TIM1_BASE);
    tim1_up_isr();
    EXPECT_EQ(ticksSeen, 1);
    EXPECT_EQ(TIM_CR1(TIM1_BASE) & TIM_CR1_CEN, 0u);
    EXPECT_EQ(TIM_CNT(TIM1_BASE), 0u);
}

} // namespace
