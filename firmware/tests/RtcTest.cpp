// The real-time clock, against RM0008 sections 6.3.9 and 18.4.

#include "HostDevices.h"

extern "C" {
#include "vn/rtc.h"
}

namespace {

using firmware_testing::HostDevices;
using firmware_testing::PeripheralState;

class Rtc : public HostDevices {};

TEST_F(Rtc, CountsFromTheInternalOscillatorAtTheRequestedRate) {
    struct Case {
        uint16_t countsPerSecond;
        uint32_t prescaler;
    };
    for (const Case& c : {Case{1, 39999}, Case{4, 9999}, Case{1000, 39}, Case{40000, 0}}) {
        ASSERT_EQ(vn_rtc_init(c.countsPerSecond), 0);
        EXPECT_EQ((RTC_PRLH << 16) | RTC_PRLL, c.prescaler) << c.countsPerSecond;
        EXPECT_EQ(RTC_CRL & RTC_CRL_CNF, 0u) << "left in configuration mode";
    }
    // PWREN and BKPEN (APB1 bits 28, 27); DBP; LSI on; RTCSEL 10 (LSI),
    // RTCEN; the backup domain reset released.
    EXPECT_EQ(RCC_APB1ENR, 0x18000000u);
    EXPECT_EQ(PWR_CR, 1u << 8);
    EXPECT_EQ(RCC_CSR & RCC_CSR_LSION, RCC_CSR_LSION);
    EXPECT_EQ(RCC_BDCR, 0x8200u);
}

TEST_F(Rtc, RefusesRatesTheOscillatorCannotGive) {
    EXPECT_EQ(vn_rtc_init(0), VN_RTC_BAD_RATE);
    EXPECT_EQ(vn_rtc_init(40001), VN_RTC_BAD_RATE);
    EXPECT_EQ(RCC_APB1ENR, 0u);
}

TEST_F(Rtc, ReadsAndResetsTheCounter) {
    RTC_CNTH = 0x0001;
    RTC_CNTL = 0x86A0;
    uint32_t count = 0;
    ASSERT_EQ(vn_rtc_cnt(&count), 0);
    EXPECT_EQ(count, 100000u);
    EXPECT_EQ(vn_rtc_cnt(nullptr), VN_RTC_NULL_ARGUMENT);

    RTC_CRL = RTC_CRL_RTOFF;
    ASSERT_EQ(vn_rtc_reset(), 0);
    ASSERT_EQ(vn_rtc_cnt(&count), 0);
    EXPECT_EQ(count, 0u);
}

class RtcWithoutClock : public PeripheralState {};

TEST_F(RtcWithoutClock, GivesUpWaitingForAClockThatNeverRuns) {
    // As under QEMU: every register reads 0, no wait ends by itself.
    EXPECT_EQ(vn_rtc_init(1), VN_RTC_TIMEOUT);
    EXPECT_EQ(vn_rtc_reset(), VN_RTC_TIMEOUT);

    // The oscillator starts, the registers never synchronise.
    RCC_CSR = RCC_CSR_LSIRDY;
    EXPECT_EQ(vn_rtc_init(1), VN_RTC_TIMEOUT);
    EXPECT_EQ(RTC_PRLL, 0u);
}

} // namespace
