// Analog converters, against RM0008 section 11.12's register layout.

#include "HostDevices.h"

namespace {

using firmware_testing::HostDevices;
using firmware_testing::PeripheralState;

// Calls the converter driver and compares the registers and return codes it leaves with literal
// values worked out from the register layout. Tests on this fixture run with converters that
// finish calibrating and converting, while the last test uses a fixture where neither ever ends.
// The driver's two global converter objects are shared with the tests, which set their channel or
// raw value directly to prepare a case.
class Adc : public HostDevices {};

TEST_F(Adc, SetsTheConverterUpOnceAndCalibratesIt) {
    vn_adc1.channel = 16; // temperature sensor: no pin
    ASSERT_EQ(vn_adc_init(&vn_adc1), 0);
    // CR2: TSVREFE (23), EXTTRIG (20), EXTSEL 111 (SWSTART), ADON; CONT and
    // ALIGN clear; RSTCAL and CAL cleared by the converter when done.
    EXPECT_EQ(ADC_CR2(ADC1_BASE), 0x009E0001u);
    EXPECT_EQ(ADC_CR1(ADC1_BASE), 0u);
    EXPECT_EQ(ADC_SQR1(ADC1_BASE), 0u) << "one conversion";
    EXPECT_EQ(RCC_APB2ENR & (1u << 9), 1u << 9) << "ADC1EN";
    // The three registers are ORed, so a single configured pin on any port fails the check.
    EXPECT_EQ(GPIOA_CRL | GPIO_CRL(GPIOB_BASE) | GPIOC_CRL, 0u);

    ASSERT_EQ(vn_adc_init(&vn_adc2), 0);
    EXPECT_EQ(ADC_CR2(ADC2_BASE), 0x001E0001u) << "no sensor on converter 2";

    // Clearing the register makes a repeated set-up visible: the second init must succeed and
    // leave the zero alone.
    ADC_CR2(ADC1_BASE) = 0;
    ASSERT_EQ(vn_adc_init(&vn_adc1), 0);
    EXPECT_EQ(ADC_CR2(ADC1_BASE), 0u) << "set up again";
}

TEST_F(Adc, MakesTheChannelsPinAnAnalogInput) {
    struct Case {
        uint8_t channel;
        uintptr_t port;
        uint8_t pin;
    };
    // The cases sit at the edges of the port ranges: 0 to 7 on port A, 8 and 9 on B, 10 to 15 on
    // C. For channel 9 the expected value is 0x44444404. From the second case on the converter is
    // already set up, so init must configure the pin even then.
    for (const Case& c : {Case{0, GPIOA_BASE, 0}, Case{7, GPIOA_BASE, 7}, Case{8, GPIOB_BASE, 0},
                          Case{9, GPIOB_BASE, 1}, Case{10, GPIOC_BASE, 0}, Case{15, GPIOC_BASE, 5}}) {
        GPIO_CRL(c.port) = 0x44444444; // floating inputs, as after reset
        vn_adc2.channel = c.channel;
        ASSERT_EQ(vn_adc_init(&vn_adc2), 0);
        // Analog input (0000); the other pins untouched.
        EXPECT_EQ(GPIO_CRL(c.port), 0x44444444u & ~(0xFu << GPIO_CR_SHIFT(c.pin)))
            << "channel " << int(c.channel);
    }
}

TEST_F(Adc, SelectsAChannelWithItsSampleTime) {
    ASSERT_EQ(vn_adc_selectChannel(&vn_adc1, 3), 0);
    ASSERT_EQ(vn_adc_selectChannel(&vn_adc2, 17), 0);
    // SMP 101 = 55.5 cycles: channel 3 in SMPR2 bits 11:9, channel 17 in
    // SMPR1 bits 23:21; SQ1 in SQR3 bits 4:0.
    EXPECT_EQ(ADC_SMPR2(ADC1_BASE), 5u << 9);
    EXPECT_EQ(ADC_SQR3(ADC1_BASE), 3u);
    EXPECT_EQ(ADC_SMPR1(ADC2_BASE), 5u << 21);
    EXPECT_EQ(ADC_SQR3(ADC2_BASE), 17u);
    EXPECT_EQ(vn_adc1.channel, 3);
    // 18 is the first channel past the last valid one, and the refusal must leave the earlier
    // selection in place.
    EXPECT_EQ(vn_adc_selectChannel(&vn_adc1, 18), 2);
    EXPECT_EQ(ADC_SQR3(ADC1_BASE), 3u);
}

TEST_F(Adc, ConvertsAndScalesToVolts) {
    ASSERT_EQ(vn_adc_init(&vn_adc1), 0);
    struct Case {
        uint16_t raw;
        float volts, voltsOf2_5;
    };
    // Full scale is 4095, not 4096, so the highest reading gives exactly the reference. 2048 gives
    // about 1.6504 V of 3.3 V.
    for (const Case& c :
         {Case{4095, 3.3f, 2.5f}, Case{0, 0.0f, 0.0f}, Case{2048, 2048 * 3.3f / 4095, 2048 * 2.5f / 4095}}) {
        ADC_DR(ADC1_BASE) = c.raw;
        ASSERT_EQ(vn_adc_conv(&vn_adc1), 0);
        uint16_t raw = 0;
        // No valid reading is negative, so a function that returns 0 without writing its result is
        // caught even in the zero case.
        float volts = -1, voltsOfReference = -1;
        ASSERT_EQ(vn_adc_rawValue(&vn_adc1, &raw), 0);
        ASSERT_EQ(vn_adc_volt(&vn_adc1, &volts), 0);
        ASSERT_EQ(vn_adc_volt_ref(&vn_adc1, &voltsOfReference, 2.5f), 0);
        EXPECT_EQ(raw, c.raw);
        EXPECT_FLOAT_EQ(volts, c.volts);
        EXPECT_FLOAT_EQ(voltsOfReference, c.voltsOf2_5);
    }
}

TEST_F(Adc, RefusesOtherObjectsWithoutTouchingTheHardware) {
    vn_adc_t other{};
    uint16_t raw = 0;
    float volts = 0;
    EXPECT_EQ(vn_adc_init(&other), 2);
    EXPECT_EQ(vn_adc_selectChannel(&other, 1), 2);
    EXPECT_EQ(vn_adc_conv(&other), 2);
    EXPECT_EQ(vn_adc_rawValue(&other, &raw), 2);
    EXPECT_EQ(vn_adc_volt(&other, &volts), 2);
    EXPECT_EQ(vn_adc_done(&other), 2);
    EXPECT_EQ(vn_adc_rawValue(&vn_adc1, nullptr), 1);
    // The refusal has to come before the clock is enabled, or this register would no longer be
    // zero.
    EXPECT_EQ(RCC_APB2ENR, 0u);
    EXPECT_EQ(ADC_CR2(ADC1_BASE) | ADC_CR2(ADC2_BASE), 0u);
}

TEST_F(Adc, DoneSwitchesTheConverterOff) {
    ASSERT_EQ(vn_adc_init(&vn_adc1), 0);
    ASSERT_EQ(vn_adc_done(&vn_adc1), 0);
    EXPECT_EQ(ADC_CR2(ADC1_BASE) & ADC_CR2_ADON, 0u);
    // Init skips a converter it believes is set up, so this passes only if done also cleared that
    // state.
    ASSERT_EQ(vn_adc_init(&vn_adc1), 0);
    EXPECT_EQ(ADC_CR2(ADC1_BASE) & ADC_CR2_ADON, ADC_CR2_ADON) << "not set up again";
}

class AdcWithoutClock : public PeripheralState {};

TEST_F(AdcWithoutClock, GivesUpOnACalibrationOrConversionThatNeverEnds) {
    // The calibration bits stay set and no conversion ends, as on a
    // converter without clock.
    EXPECT_EQ(vn_adc_init(&vn_adc1), VN_ADC_TIMEOUT);
    // 77 differs from the 1 waiting in the data register, which shows that a timed-out conversion
    // keeps the previous reading.
    vn_adc1.raw = 77;
    ADC_DR(ADC1_BASE) = 1;
    EXPECT_EQ(vn_adc_conv(&vn_adc1), VN_ADC_TIMEOUT);
    EXPECT_EQ(vn_adc1.raw, 77);
}

} // namespace
