// The power module's state machine, driven through the fake button and
// detection pins, converter results and RTC counts; what it shows is taken
// from the data a device on SPI bus 2 receives.

#include "HostDevices.h"

extern "C" {
#include "stm32f1/rtc.h"
#include "vn/display.h"
#include "vn/pnp.h"
#include "vn/power.h"
}

#include <array>
#include <string>
#include <vector>

namespace {

using firmware_testing::HostDevices;
using firmware_testing::pinField;
using PowerFrame = std::array<uint8_t, VN_DISPLAY_BUFFER_SIZE>;

// A message at y = 20 lies in bits 4-7 of page 2 and bits 0-2 of page 3.
PowerFrame messageFrame(std::initializer_list<std::pair<int, std::vector<uint8_t>>> glyphs) {
    PowerFrame buffer{};
    for (const auto& [x, columns] : glyphs)
        for (size_t i = 0; i < columns.size(); ++i) {
            buffer[size_t(2 * VN_DISPLAY_WIDTH + x) + i] = uint8_t(columns[i] << 4);
            buffer[size_t(3 * VN_DISPLAY_WIDTH + x) + i] = uint8_t(columns[i] >> 4);
        }
    return buffer;
}

const std::vector<uint8_t> glyphO = {0x3E, 0x41, 0x41, 0x41, 0x3E};
const std::vector<uint8_t> glyphF = {0x7F, 0x09, 0x09, 0x09, 0x01};

class Power : public HostDevices {
protected:
    void SetUp() override {
        HostDevices::SetUp();
        current = this;
        vn_display_powerdown();
        // No external module: PC5 reads low (the registers are cleared).
        PnP_update();
        // Frames of the display: the data transfers, each one buffer.
        spiDevices[SPI2_BASE] = {[this](uint8_t byte) {
                                     if (GPIO_ODR(GPIOC_BASE) & (1u << 12)) {
                                         if (!inFrame)
                                             frames.emplace_back();
                                         inFrame = true;
                                         frames.back().push_back(byte);
                                     }
                                     return uint8_t(0xFF);
                                 },
                                 [this](uint16_t risen) {
                                     if (risen & (1u << 10))
                                         inFrame = false;
                                 }};
        // The hold line's changes, watched behind the devices.
        devices = vn_host_writeHandler;
        vn_host_writeHandler = [](volatile uint32_t* reg) {
            if (!current->converterAnswers && reg == &ADC_CR2(ADC1_BASE))
                return;
            const bool before = GPIO_ODR(GPIOC_BASE) & (1u << 3);
            current->devices(reg);
            const bool after = GPIO_ODR(GPIOC_BASE) & (1u << 3);
            if (before != after)
                current->holdLine.push_back(after);
        };
        vn_power_init();
        startUpFrames = frames;
        frames.clear();
        holdLine.clear();
    }
    void TearDown() override {
        vn_display_powerdown();
        current = nullptr;
        HostDevices::TearDown();
    }

    static void batteryModule(bool plugged, uint16_t raw = 4095) {
        GPIO_IDR(GPIOA_BASE) = plugged ? 1u << 3 : 0u;
        GPIO_IDR(GPIOB_BASE) = 0;
        ADC_DR(ADC1_BASE) = raw;
    }
    static void button(bool pressed) { GPIO_IDR(GPIOC_BASE) = pressed ? 1u : 0u; }
    static void rtcSeconds(uint16_t seconds) {
        RTC_CNTH = 0;
        RTC_CNTL = seconds;
    }

    std::vector<std::vector<uint8_t>> frames;
    std::vector<std::vector<uint8_t>> startUpFrames;
    std::vector<bool> holdLine;
    bool inFrame = false;
    // Cleared: converter 1 neither calibrates nor converts.
    bool converterAnswers = true;

private:
    static inline Power* current = nullptr;
    vn_host_writeHandler_t devices = nullptr;
};

PowerFrame received(const std::vector<uint8_t>& bytes) {
    PowerFrame buffer{};
    EXPECT_EQ(bytes.size(), buffer.size());
    std::copy_n(bytes.begin(), std::min(bytes.size(), buffer.size()), buffer.begin());
    return buffer;
}

const PowerFrame offMessage = messageFrame({{23, glyphO}, {29, glyphF}, {35, glyphF}});

TEST_F(Power, StartUpHoldsTheSupplyShowsOnAndPowersTheDisplayDown) {
    EXPECT_EQ(pinField(GPIOC_BASE, 3), 0x3u) << "PC3 a push-pull output";
    EXPECT_EQ(GPIO_ODR(GPIOC_BASE) & (1u << 3), 1u << 3) << "PC3 high";
    EXPECT_EQ(pinField(GPIOC_BASE, 0), 0x4u) << "PC0 a floating input";
    ASSERT_EQ(startUpFrames.size(), 1u);
    const std::vector<uint8_t> glyphN = {0x7F, 0x04, 0x08, 0x10, 0x7F};
    EXPECT_EQ(received(startUpFrames[0]), messageFrame({{26, glyphO}, {32, glyphN}}));
    EXPECT_EQ(GPIO_ODR(GPIOD_BASE) & (1u << 2), 1u << 2) << "display supply still on";
    EXPECT_EQ(SPI_CR1(SPI2_BASE) & SPI_CR1_SPE, 0u) << "SPI bus 2 still on";
    // One count per second from 40 kHz: prescaler 40000 - 1.
    EXPECT_EQ(RTC_PRLL, 0x9C3Fu);
    EXPECT_EQ(RTC_PRLH, 0u);
}

TEST_F(Power, WithoutBatteryModuleNothingIsMeasured) {
    batteryModule(false);
    button(true);
    vn_power_update();
    EXPECT_FALSE(vn_power_isBatteryModulePresent());
    EXPECT_EQ(vn_power_vbat2(), 0.0f);
    // Detection lines: inputs with pull-down (CNF 10, MODE 00, output bit 0).
    EXPECT_EQ(pinField(GPIOA_BASE, 3), 0x8u);
    EXPECT_EQ(pinField(GPIOB_BASE, 0), 0x8u);
    EXPECT_EQ(GPIO_ODR(GPIOA_BASE) & (1u << 3), 0u);
    EXPECT_EQ(GPIO_ODR(GPIOB_BASE) & 1u, 0u);
    // A low battery or a held button would show a frame.
    rtcSeconds(10);
    vn_power_update();
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(holdLine.empty());
}

TEST_F(Power, AModuleReadingHighOnPb0IsNoBatteryModule) {
    GPIO_IDR(GPIOA_BASE) = 1u << 3;
    GPIO_IDR(GPIOB_BASE) = 1u;
    vn_power_update();
    EXPECT_FALSE(vn_power_isBatteryModulePresent());
}

TEST_F(Power, MeasuresTheBatteryOnChannel0) {
    batteryModule(true, 2048);
    vn_power_update();
    EXPECT_TRUE(vn_power_isBatteryModulePresent());
    EXPECT_NEAR(vn_power_vbat2(), 2048 * 3.3 / 4095, 1e-5);
    EXPECT_EQ(ADC_SQR3(ADC1_BASE) & 0x1F, 0u) << "channel 0";
    EXPECT_EQ(pinField(GPIOA_BASE, 0), 0x0u) << "PA0 analog";
    EXPECT_EQ(ADC_CR2(ADC1_BASE) & ADC_CR2_ADON, 0u) << "converter switched off";
    EXPECT_EQ(pinField(GPIOB_BASE, 5), 0x3u);
    EXPECT_EQ(GPIO_ODR(GPIOB_BASE) & (1u << 5), 1u << 5) << "PB5 high";
    EXPECT_TRUE(frames.empty());
}

TEST_F(Power, ALowBatteryShowsLowBatThenSwitchesOff) {
    batteryModule(true, 1861); // 1.4997 V
    vn_power_update();
    ASSERT_EQ(frames.size(), 2u);
    const std::vector<uint8_t> glyphL = {0x7F, 0x40, 0x40, 0x40, 0x40};
    const std::vector<uint8_t> glyphW = {0x3F, 0x40, 0x38, 0x40, 0x3F};
    const std::vector<uint8_t> glyphB = {0x7F, 0x49, 0x49, 0x49, 0x36};
    const std::vector<uint8_t> glyphA = {0x7E, 0x09, 0x09, 0x09, 0x7E};
    const std::vector<uint8_t> glyphT = {0x01, 0x01, 0x7F, 0x01, 0x01};
    EXPECT_EQ(
        received(frames[0]),
        messageFrame({{11, glyphL}, {17, glyphO}, {23, glyphW}, {35, glyphB}, {41, glyphA}, {47, glyphT}}));
    EXPECT_EQ(received(frames[1]), offMessage);
    EXPECT_EQ(holdLine, (std::vector<bool>{false, true})) << "the supply released, then held again";

    frames.clear();
    batteryModule(true, 1862); // 1.5005 V
    vn_power_update();
    EXPECT_TRUE(frames.empty());
}

TEST_F(Power, AConverterThatDoesNotAnswerSwitchesNothingOff) {
    converterAnswers = false;
    batteryModule(true, 0);
    vn_power_update();
    EXPECT_TRUE(vn_power_isBatteryModulePresent());
    EXPECT_EQ(vn_power_vbat2(), 0.0f);
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(holdLine.empty());
}

TEST_F(Power, HoldingTheButtonOverTwoSecondsSwitchesOff) {
    batteryModule(true);
    button(true);
    rtcSeconds(7);
    vn_power_update();
    EXPECT_EQ(RTC_CNTL, 0u) << "counting starts at the press";
    for (uint16_t seconds : {0, 1, 2}) {
        rtcSeconds(seconds);
        vn_power_update();
    }
    EXPECT_TRUE(frames.empty());
    rtcSeconds(3);
    vn_power_update();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(received(frames[0]), offMessage);
    EXPECT_EQ(holdLine, (std::vector<bool>{false, true}));
}

TEST_F(Power, ReleasingTheButtonEarlyKeepsTheBoardOn) {
    batteryModule(true);
    button(true);
    vn_power_update();
    rtcSeconds(2);
    vn_power_update();
    button(false);
    vn_power_update();
    // Pressed again: counting starts anew.
    button(true);
    rtcSeconds(5);
    vn_power_update();
    EXPECT_EQ(RTC_CNTL, 0u);
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(holdLine.empty());
}

TEST_F(Power, AnExternalModuleRulesTheBatteryModuleOut) {
    // PC5 high: a module is plugged; its EEPROM reads blank.
    GPIO_IDR(GPIOC_BASE) = 1u << 5;
    PnP_update();
    ASSERT_TRUE(PnP_is_external_module_present());
    batteryModule(true, 100);
    vn_power_update();
    EXPECT_FALSE(vn_power_isBatteryModulePresent());
    EXPECT_EQ(vn_power_vbat2(), 0.0f);
    EXPECT_TRUE(frames.empty());
    GPIO_IDR(GPIOC_BASE) = 0;
    PnP_update();
}

} // namespace
