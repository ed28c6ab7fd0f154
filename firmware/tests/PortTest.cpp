// GPIO port functions on ports A to E by number (RM0008 section 9.2).

#include "HostDevices.h"

extern "C" {
#include "vn/port.h"
}

namespace {

using firmware_testing::HostDevices;
using firmware_testing::pinField;

class Port : public HostDevices {
protected:
    static constexpr uintptr_t bases[] = {GPIOA_BASE, GPIOB_BASE, GPIOC_BASE, GPIOD_BASE, GPIOE_BASE};
};

TEST_F(Port, ConfiguresSinglePinsOfEachPort) {
    for (uint8_t port = 0; port < 5; ++port)
        for (uint8_t pin : {0, 7, 8, 15}) {
            ASSERT_EQ(set_gpio_pin_to_output(port, pin), 0);
            EXPECT_EQ(pinField(bases[port], pin), 0x3u) << int(port) << "/" << int(pin); // push-pull, 50 MHz
            ASSERT_EQ(set_gpio_pin_to_input(port, pin), 0);
            EXPECT_EQ(pinField(bases[port], pin), 0x4u) << int(port) << "/" << int(pin); // floating input
        }
    GPIO_CRL(GPIOB_BASE) = 0x44444444;
    ASSERT_EQ(set_gpio_pin_to_output(1, 3), 0);
    EXPECT_EQ(GPIO_CRL(GPIOB_BASE), 0x44443444u) << "other pins changed";
}

TEST_F(Port, ConfiguresWholePortsByMask) {
    struct Case {
        uint16_t outputs;
        uint32_t crl, crh;
    };
    // Output: 0011 (push-pull, 50 MHz); input with pull: 1000.
    for (const Case& c : {Case{0xFFFF, 0x33333333, 0x33333333}, Case{0x0000, 0x88888888, 0x88888888},
                          Case{0x8001, 0x88888883, 0x38888888}}) {
        GPIO_ODR(GPIOD_BASE) = 0xFFFF;
        ASSERT_EQ(gpio_port_config(3, c.outputs), 0);
        EXPECT_EQ(GPIO_CRL(GPIOD_BASE), c.crl) << c.outputs;
        EXPECT_EQ(GPIO_CRH(GPIOD_BASE), c.crh) << c.outputs;
        // The inputs' output bits 0: pulled down.
        EXPECT_EQ(GPIO_ODR(GPIOD_BASE), c.outputs) << c.outputs;
    }
    ASSERT_EQ(set_gpio_port_to_output(4), 0);
    EXPECT_EQ(GPIO_CRH(GPIOE_BASE), 0x33333333u);
    ASSERT_EQ(set_gpio_port_to_input(4), 0);
    EXPECT_EQ(GPIO_CRL(GPIOE_BASE), 0x88888888u);
}

TEST_F(Port, ReadsAndWritesPortsAndPins) {
    ASSERT_EQ(gpio_port_write(2, 0xA5A5), 0);
    EXPECT_EQ(GPIO_ODR(GPIOC_BASE), 0xA5A5u);

    GPIO_IDR(GPIOB_BASE) = 0x8001;
    EXPECT_EQ(gpio_port_read(1), 0x8001);
    EXPECT_EQ(get_gpio_pin(1, 0), 1);
    EXPECT_EQ(get_gpio_pin(1, 1), 0);
    EXPECT_EQ(get_gpio_pin(1, 15), 1);

    ASSERT_EQ(set_gpio_pin(0, 3, 7), 0);
    EXPECT_EQ(GPIO_BSRR(GPIOA_BASE), 1u << 3);
    EXPECT_EQ(GPIO_ODR(GPIOA_BASE), 1u << 3);
    ASSERT_EQ(set_gpio_pin(0, 3, 0), 0);
    EXPECT_EQ(GPIO_BSRR(GPIOA_BASE), 1u << 19);
    EXPECT_EQ(GPIO_ODR(GPIOA_BASE), 0u);
}

TEST_F(Port, RefusesOtherPortsAndPinsWithoutTouchingTheHardware) {
    GPIO_IDR(GPIOF_BASE) = 0xFFFF;
    EXPECT_EQ(set_gpio_pin_to_output(5, 0), 2);
    EXPECT_EQ(set_gpio_pin_to_input(0, 16), 2);
    EXPECT_EQ(set_gpio_port_to_output(5), 2);
    EXPECT_EQ(set_gpio_port_to_input(5), 2);
    EXPECT_EQ(gpio_port_config(255, 0), 2);
    EXPECT_EQ(gpio_port_write(5, 1), 2);
    EXPECT_EQ(set_gpio_pin(0, 16, 1), 2);
    EXPECT_EQ(gpio_port_read(5), 0);
    EXPECT_EQ(get_gpio_pin(5, 0), 0);
    EXPECT_EQ(get_gpio_pin(0, 16), 0);
    for (uintptr_t port : {GPIOA_BASE, GPIOF_BASE, GPIOG_BASE})
        EXPECT_EQ(GPIO_CRL(port) | GPIO_CRH(port) | GPIO_ODR(port) | GPIO_BSRR(port), 0u);
}

TEST_F(Port, SwitchesTimer1sFullRemap) {
    gpio_tim1_remap_config(1);
    // TIM1_REMAP 11 (bits 7:6); the debug ports stay off (SWJ_CFG 100).
    EXPECT_EQ(AFIO_MAPR, 0x040000C0u);
    gpio_tim1_remap_config(0);
    EXPECT_EQ(AFIO_MAPR, 0x04000000u);
}

} // namespace
