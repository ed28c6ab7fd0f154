#pragma once

// Devices behind the fake registers: what the hardware does after a write.
// Pins set or reset through BSRR/BRR change the output register; a byte
// written to an SPI data register is exchanged with the device on that bus
// (0xFF, a floating input line, when none answers); the converters finish
// calibrations and conversions at once; the clock domain synchronises and
// its oscillator starts. Tests without this fixture see peripherals that do
// not run, as under QEMU.

#include "HostRegisters.h"

extern "C" {
#include "stm32f1/adc.h"
#include "stm32f1/rtc.h"
#include "stm32f1/spi.h"
#include "vn/adc.h"
#include "vn/spi.h"
}

#include <cstdint>
#include <functional>
#include <map>

namespace firmware_testing {

// A pin's 4-bit field of CRL or CRH: CNF in the high two bits, MODE in the
// low two.
inline uint32_t pinField(uintptr_t port, uint8_t pin) {
    return ((pin < 8 ? GPIO_CRL(port) : GPIO_CRH(port)) >> GPIO_CR_SHIFT(pin)) & 0xF;
}

// Runtime state outside the register windows, back at reset.
class PeripheralState : public HostRegisters {
protected:
    void SetUp() override {
        HostRegisters::SetUp();
        vn_host_writeHandler = nullptr;
        for (uint8_t bus = 0; bus < 3; ++bus) {
            vn_spi_done(bus);
            vn_spi_chipSelect(bus, VN_SPI_NONE_SELECTED);
        }
        vn_adc_done(&vn_adc1);
        vn_adc_done(&vn_adc2);
        vn_adc1 = {};
        vn_adc2 = {};
        for (auto& word : vn_host_peripherals)
            word = 0;
    }
    void TearDown() override { vn_host_writeHandler = nullptr; }
};

class HostDevices : public PeripheralState {
public:
    // Exchanges one byte on an SPI bus; `deselected` is told when a pin of
    // port C goes high.
    struct SpiDevice {
        std::function<uint8_t(uint8_t)> exchange;
        std::function<void(uint16_t risenPins)> deselected;
    };

protected:
    void SetUp() override {
        PeripheralState::SetUp();
        current = this;
        vn_host_writeHandler = &HostDevices::written;
        // The transmit register starts empty.
        SPI_SR(SPI1_BASE) = SPI_SR_TXE;
        SPI_SR(SPI2_BASE) = SPI_SR_TXE;
    }
    void TearDown() override {
        PeripheralState::TearDown();
        current = nullptr;
    }

    std::map<uintptr_t, SpiDevice> spiDevices;

private:
    static inline HostDevices* current = nullptr;

    static bool isRegister(volatile uint32_t* reg, volatile uint32_t& candidate) { return reg == &candidate; }

    static void written(volatile uint32_t* reg) { current->act(reg); }

    void act(volatile uint32_t* reg) {
        for (uintptr_t port : {GPIOA_BASE, GPIOB_BASE, GPIOC_BASE, GPIOD_BASE, GPIOE_BASE}) {
            if (isRegister(reg, GPIO_BSRR(port)))
                drive(port, GPIO_BSRR(port) & 0xFFFF, GPIO_BSRR(port) >> 16);
            if (isRegister(reg, GPIO_BRR(port)))
                drive(port, 0, GPIO_BRR(port) & 0xFFFF);
        }
        for (uintptr_t spi : {SPI1_BASE, SPI2_BASE})
            if (isRegister(reg, SPI_DR(spi))) {
                const auto device = spiDevices.find(spi);
                SPI_DR(spi) =
                    device == spiDevices.end() ? 0xFF : device->second.exchange(uint8_t(SPI_DR(spi)));
                SPI_SR(spi) = SPI_SR_TXE | SPI_SR_RXNE;
            }
        for (uintptr_t adc : {ADC1_BASE, ADC2_BASE})
            if (isRegister(reg, ADC_CR2(adc))) {
                if (ADC_CR2(adc) & ADC_CR2_SWSTART)
                    ADC_SR(adc) = ADC_SR(adc) | ADC_SR_EOC;
                ADC_CR2(adc) = ADC_CR2(adc) & ~(ADC_CR2_RSTCAL | ADC_CR2_CAL | ADC_CR2_SWSTART);
            }
        if (isRegister(reg, RTC_CRL))
            RTC_CRL = RTC_CRL | RTC_CRL_RSF | RTC_CRL_RTOFF;
        if (isRegister(reg, RCC_CSR) && (RCC_CSR & RCC_CSR_LSION))
            RCC_CSR = RCC_CSR | RCC_CSR_LSIRDY;
    }

    void drive(uintptr_t port, uint32_t set, uint32_t reset) {
        const uint32_t before = GPIO_ODR(port);
        // BSRR: setting wins where a pin is both set and reset.
        GPIO_ODR(port) = ((before & ~reset) | set) & 0xFFFF;
        const auto risen = uint16_t(GPIO_ODR(port) & ~before);
        if (port == GPIOC_BASE && risen)
            for (auto& [spi, device] : spiDevices)
                if (device.deselected)
                    device.deselected(risen);
    }
};

} // namespace firmware_testing
