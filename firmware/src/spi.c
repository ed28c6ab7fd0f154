/* SPI buses 1 and 2 as masters (RM0008 section 25). */

#include "vn/spi.h"

#include "stm32f1/gpio.h"
#include "stm32f1/rcc.h"
#include "stm32f1/spi.h"
#include "vn/port.h"
#include "vn/timer/sleep.h"

/* Drives two SPI peripherals by polling and switches the chip selects, which are active-low
   outputs on port C. A constant table describes each bus, and two arrays hold what changes: the
   mask last asked for and whether the bus is set up. A transfer runs in the order init, chip
   select, then a write and a read for each byte, since the master receives only while it sends.
   Bus 0 passes only the chip select calls; set-up and transfers refuse it. */
#define SPI_BUS_COUNT 3U
/* Polls of a status flag: a byte takes 32 processor cycles at 9 MHz,
 * so this only ends a wait on a bus that does not run. */
#define SPI_FLAG_POLLS 10000UL

#define SPI_DATA_PIN (GPIO_MODE_OUTPUT_50_MHZ | GPIO_CNF_OUTPUT_ALTFN_PUSHPULL)
#define SPI_CHIP_SELECT_PIN (GPIO_MODE_OUTPUT_50_MHZ | GPIO_CNF_OUTPUT_PUSHPULL)

typedef struct {
    uintptr_t spi;
    uintptr_t dataPort;
    uint8_t dataPins[3];
    /* Limits which pins a caller's mask can pull low, and is written as it stands to drive them
       all high. */
    uint16_t chipSelects;  /* port C pins */
    uint32_t clockDivider; /* CR1 BR field */
} spi_bus_t;

/* Bus 0 has no peripheral: it only keeps a mask. */
static const spi_bus_t spi_buses[SPI_BUS_COUNT] = {
    {0, 0, {0, 0, 0}, 0, 0},
    {SPI1_BASE, GPIOA_BASE, {5, 6, 7}, VN_SPI_BUS1_CHIP_SELECTS, SPI_CR1_BR_DIV(1)},    /* 36 MHz / 4 */
    {SPI2_BASE, GPIOB_BASE, {13, 14, 15}, VN_SPI_BUS2_CHIP_SELECTS, SPI_CR1_BR_DIV(0)}, /* 36 MHz / 2 */
};

static int32_t spi_selected[SPI_BUS_COUNT] = {VN_SPI_NONE_SELECTED, VN_SPI_NONE_SELECTED,
                                              VN_SPI_NONE_SELECTED};
static uint8_t spi_initialised[SPI_BUS_COUNT];

/* The range test comes first, so a bus number past the table never indexes it. */
static uint8_t spi_hasPeripheral(uint8_t bus) {
    return bus < SPI_BUS_COUNT && spi_buses[bus].spi != 0;
}

static void spi_clock(uint8_t bus) {
    if (bus == 1U) {
        RCC_APB2ENR |= RCC_APB2ENR_SPI1EN | RCC_APB2ENR_IOPAEN | RCC_APB2ENR_IOPCEN;
    } else {
        RCC_APB1ENR |= RCC_APB1ENR_SPI2EN;
        RCC_APB2ENR |= RCC_APB2ENR_IOPBEN | RCC_APB2ENR_IOPCEN;
    }
}

/* Pulsing the reset bit returns the peripheral's registers to their reset values, so a later init
   has to configure everything again. */
static void spi_reset(uint8_t bus) {
    volatile uint32_t* reset = bus == 1U ? &RCC_APB2RSTR : &RCC_APB1RSTR;
    uint32_t bit = bus == 1U ? RCC_APB2RSTR_SPI1RST : RCC_APB1RSTR_SPI2RST;
    *reset |= bit;
    *reset &= ~bit;
}

/* A one in the low half of BSRR sets its pin and a zero changes nothing, so other port C pins keep
   their level. For bus 0 the write has no effect. */
static void spi_deselectAll(uint8_t bus) {
    GPIOC_BSRR = spi_buses[bus].chipSelects;
    MMIO_WRITTEN(GPIOC_BSRR);
}

uint8_t vn_spi_init(uint8_t bus) {
    const spi_bus_t* config;
    uint8_t pin;
    if (!spi_hasPeripheral(bus))
        return VN_SPI_NO_SUCH_BUS;
    if (spi_initialised[bus])
        return 0;
    config = &spi_buses[bus];
    /* Comes before the register writes below, because a peripheral or port without clock ignores
       them. */
    spi_clock(bus);
    /* The slave select is software's: SSI high keeps the master from
     * seeing a mode fault. */
    SPI_CR1(config->spi) = SPI_CR1_MSTR | SPI_CR1_SSM | SPI_CR1_SSI | config->clockDivider;
    SPI_CRCPR(config->spi) = 7U;
    for (pin = 0; pin < 3U; ++pin)
        gpio_set_pin_mode(config->dataPort, config->dataPins[pin], SPI_DATA_PIN);
    /* High before and after becoming outputs: no chip sees a select. */
    spi_deselectAll(bus);
    for (pin = 0; pin < 16U; ++pin)
        if (config->chipSelects & BIT(pin))
            gpio_set_pin_mode(GPIOC_BASE, pin, SPI_CHIP_SELECT_PIN);
    spi_deselectAll(bus);
    SPI_CR1(config->spi) |= SPI_CR1_SPE;
    spi_initialised[bus] = 1;
    return 0;
}

uint8_t vn_spi_done(uint8_t bus) {
    if (!spi_hasPeripheral(bus))
        return VN_SPI_NO_SUCH_BUS;
    if (spi_initialised[bus]) {
        SPI_CR1(spi_buses[bus].spi) &= ~SPI_CR1_SPE;
        spi_reset(bus);
        spi_initialised[bus] = 0;
    }
    return 0;
}

/* The mask is active-high for the caller, and the upper half of BSRR turns its ones into low pins.
   With chip selects 0x0003, a mask of 0x0006 leaves 0x0002, written as 0x00020000: only pin 1 goes
   low. The mask is remembered as given, including bits that match no pin. */
uint8_t vn_spi_chipSelect(uint8_t bus, int32_t mask) {
    if (bus >= SPI_BUS_COUNT)
        return VN_SPI_CHIP_SELECT_NO_SUCH_BUS;
    spi_deselectAll(bus);
    /* A chip that was selected sees its line high for 1 ms before the next select; the call blocks
       meanwhile. */
    if (spi_selected[bus] != VN_SPI_NONE_SELECTED)
        vn_msleep(1);
    if (mask != VN_SPI_NONE_SELECTED) {
        GPIOC_BSRR = ((uint32_t)mask & spi_buses[bus].chipSelects) << 16;
        MMIO_WRITTEN(GPIOC_BSRR);
    }
    spi_selected[bus] = mask;
    return 0;
}

uint8_t vn_spi_getChipSelect(uint8_t bus, int32_t* mask) {
    if (mask == 0)
        return VN_SPI_NULL_ARGUMENT;
    if (bus >= SPI_BUS_COUNT)
        return VN_SPI_NO_SUCH_BUS;
    *mask = spi_selected[bus];
    return 0;
}

uint8_t vn_spi_resetCs(uint8_t bus) {
    int32_t mask;
    /* Read first, because deselecting overwrites the remembered mask. Only the first of the two
       calls below can wait, as the second finds nothing selected. */
    uint8_t result = vn_spi_getChipSelect(bus, &mask);
    if (result == 0)
        result = vn_spi_chipSelect(bus, VN_SPI_NONE_SELECTED);
    if (result == 0)
        result = vn_spi_chipSelect(bus, mask);
    return result;
}

static uint8_t spi_waitFlag(uintptr_t spi, uint32_t flag) {
    uint32_t polls;
    for (polls = 0; polls < SPI_FLAG_POLLS; ++polls)
        if (SPI_SR(spi) & flag)
            return 0;
    return VN_SPI_TIMEOUT;
}

/* Success means the byte was handed to the data register, not that it has left the bus. The
   matching read waits for the end of the transfer. */
uint8_t vn_spi_write(uint8_t bus, uint8_t byte) {
    uint8_t result;
    if (!spi_hasPeripheral(bus))
        return VN_SPI_NO_SUCH_BUS;
    result = spi_waitFlag(spi_buses[bus].spi, SPI_SR_TXE);
    if (result == 0) {
        SPI_DR(spi_buses[bus].spi) = byte;
        MMIO_WRITTEN(SPI_DR(spi_buses[bus].spi));
    }
    return result;
}

uint8_t vn_spi_read(uint8_t bus, uint8_t* byte) {
    uint8_t result;
    if (byte == 0)
        return VN_SPI_NULL_ARGUMENT;
    if (!spi_hasPeripheral(bus))
        return VN_SPI_NO_SUCH_BUS;
    /* Without an earlier write nothing arrives, so this ends in a timeout and leaves the caller's
       byte unchanged. */
    result = spi_waitFlag(spi_buses[bus].spi, SPI_SR_RXNE);
    if (result == 0)
        *byte = (uint8_t)SPI_DR(spi_buses[bus].spi);
    return result;
}
