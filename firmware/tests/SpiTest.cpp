// SPI buses and chip selects, against the register values of the reference
// manual (RM0008 sections 25.5 and 9.2).

#include "HostDevices.h"

namespace {

using firmware_testing::HostDevices;
using firmware_testing::PeripheralState;
using firmware_testing::pinField;

class Spi : public HostDevices {};

TEST_F(Spi, SetsBothBusesUpAsMastersAtTheirRates) {
    ASSERT_EQ(vn_spi_init(1), 0);
    ASSERT_EQ(vn_spi_init(2), 0);
    // CR1: SSM, SSI (bits 9, 8), SPE (6), BR (5:3) 001 = fPCLK/4 and 000 =
    // fPCLK/2, MSTR (2); CPOL, CPHA, DFF, LSBFIRST, CRCEN clear.
    EXPECT_EQ(SPI_CR1(SPI1_BASE), 0x034Cu);
    EXPECT_EQ(SPI_CR1(SPI2_BASE), 0x0344u);
    EXPECT_EQ(SPI_CRCPR(SPI1_BASE), 7u);
    EXPECT_EQ(SPI_CRCPR(SPI2_BASE), 7u);
    // SPI1EN (APB2 bit 12), SPI2EN (APB1 bit 14).
    EXPECT_EQ(RCC_APB2ENR & (1u << 12), 1u << 12);
    EXPECT_EQ(RCC_APB1ENR & (1u << 14), 1u << 14);
    // Data pins: alternate-function push-pull, 50 MHz (CNF 10, MODE 11).
    for (uint8_t pin : {5, 6, 7})
        EXPECT_EQ(pinField(GPIOA_BASE, pin), 0xBu) << "PA" << int(pin);
    for (uint8_t pin : {13, 14, 15})
        EXPECT_EQ(pinField(GPIOB_BASE, pin), 0xBu) << "PB" << int(pin);
    // Chip selects: push-pull outputs, driven high.
    for (uint8_t pin : {5, 9, 10}) {
        EXPECT_EQ(pinField(GPIOC_BASE, pin), 0x3u) << "PC" << int(pin);
        EXPECT_EQ(GPIOC_ODR & (1u << pin), 1u << pin) << "PC" << int(pin);
    }
}

TEST_F(Spi, InitialisesOnceAndDoneDisablesAndResets) {
    ASSERT_EQ(vn_spi_init(1), 0);
    SPI_CR1(SPI1_BASE) = 0;
    EXPECT_EQ(vn_spi_init(1), 0);
    EXPECT_EQ(SPI_CR1(SPI1_BASE), 0u) << "set up again";

    SPI_CR1(SPI1_BASE) = 0x034C;
    EXPECT_EQ(vn_spi_done(1), 0);
    EXPECT_EQ(SPI_CR1(SPI1_BASE) & SPI_CR1_SPE, 0u);
    EXPECT_EQ(vn_spi_init(1), 0);
    EXPECT_EQ(SPI_CR1(SPI1_BASE), 0x034Cu);
}

TEST_F(Spi, RefusesOtherBusesWithoutTouchingTheHardware) {
    EXPECT_EQ(vn_spi_init(0), 2);
    EXPECT_EQ(vn_spi_init(3), 2);
    EXPECT_EQ(vn_spi_done(3), 2);
    EXPECT_EQ(vn_spi_write(3, 0x55), 2);
    uint8_t byte = 0;
    EXPECT_EQ(vn_spi_read(3, &byte), 2);
    EXPECT_EQ(vn_spi_read(1, nullptr), 1);
    EXPECT_EQ(vn_spi_chipSelect(3, 0x20), 16);
    int32_t mask = 0;
    EXPECT_EQ(vn_spi_getChipSelect(3, &mask), 2);
    EXPECT_EQ(vn_spi_getChipSelect(1, nullptr), 1);
    EXPECT_EQ(RCC_APB2ENR, 0u);
    EXPECT_EQ(GPIOC_BSRR, 0u);
}

TEST_F(Spi, SelectsOnlyTheLinesOfTheBusAndRemembersTheMask) {
    ASSERT_EQ(vn_spi_init(1), 0);
    ASSERT_EQ(vn_spi_init(2), 0);
    struct Case {
        uint8_t bus;
        int32_t mask;
        uint32_t lowPins; // of PC5, PC9, PC10
    };
    for (const Case& c : {Case{1, 0x20, 0x20}, Case{1, 0x620, 0x20}, Case{2, 0x200, 0x200},
                          Case{2, 0x620, 0x600}, Case{2, 0x20, 0}, Case{1, VN_SPI_NONE_SELECTED, 0}}) {
        GPIOC_ODR = 0x620;
        ASSERT_EQ(vn_spi_chipSelect(c.bus, c.mask), 0);
        EXPECT_EQ(~GPIOC_ODR & 0x620, c.lowPins) << "bus " << int(c.bus) << " mask " << c.mask;
        int32_t remembered = 0;
        ASSERT_EQ(vn_spi_getChipSelect(c.bus, &remembered), 0);
        EXPECT_EQ(remembered, c.mask);
    }
    int32_t none = 0;
    ASSERT_EQ(vn_spi_getChipSelect(0, &none), 0);
    EXPECT_EQ(none, VN_SPI_NONE_SELECTED);
}

TEST_F(Spi, ResetCsEndsTheChipsCommandAndSelectsItAgain) {
    ASSERT_EQ(vn_spi_init(1), 0);
    int deselections = 0;
    spiDevices[SPI1_BASE] = {[](uint8_t) { return uint8_t(0); },
                             [&](uint16_t risen) { deselections += (risen & 0x20) != 0; }};
    ASSERT_EQ(vn_spi_chipSelect(1, 0x20), 0);
    ASSERT_EQ(vn_spi_resetCs(1), 0);
    EXPECT_EQ(deselections, 1);
    EXPECT_EQ(GPIOC_ODR & 0x20, 0u);
}

TEST_F(Spi, ExchangesBytesWithTheDeviceOnTheBus) {
    ASSERT_EQ(vn_spi_init(2), 0);
    std::vector<uint8_t> received;
    spiDevices[SPI2_BASE] = {[&](uint8_t byte) {
                                 received.push_back(byte);
                                 return uint8_t(~byte);
                             },
                             nullptr};
    uint8_t reply = 0;
    ASSERT_EQ(vn_spi_write(2, 0x5A), 0);
    ASSERT_EQ(vn_spi_read(2, &reply), 0);
    EXPECT_EQ(reply, 0xA5);
    EXPECT_EQ(received, std::vector<uint8_t>{0x5A});
}

class SpiWithoutClock : public PeripheralState {};

TEST_F(SpiWithoutClock, GivesUpWaitingForAFlagThatNeverComes) {
    // Status reads 0, as on a bus without clock: neither wait hangs.
    uint8_t byte = 0;
    EXPECT_EQ(vn_spi_write(1, 0x55), VN_SPI_TIMEOUT);
    EXPECT_EQ(vn_spi_read(1, &byte), VN_SPI_TIMEOUT);
    EXPECT_EQ(SPI_DR(SPI1_BASE), 0u) << "sent although never ready";
}

} // namespace
