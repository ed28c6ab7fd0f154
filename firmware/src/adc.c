/* Analog converters 1 and 2 (RM0008 section 11). Their clock, 36 MHz / 4,
 * is set by system_init. */

#include "vn/adc.h"

#include "stm32f1/adc.h"
#include "stm32f1/gpio.h"
#include "stm32f1/rcc.h"
#include "vn/port.h"

/* Highest result of the 12-bit converter: at 3.3 V a raw 2048 becomes 2048 * 3.3 / 4095 = 1.65 V. */
#define ADC_FULL_SCALE 4095.0f
#define ADC_SUPPLY_VOLTS 3.3f
/* Calibration takes 83 converter cycles, a conversion at most 68: either
 * is over long before this many polls. */
#define ADC_POLLS 100000UL
/* Converter cycles between power-on and calibration; two suffice. */
#define ADC_POWER_UP_POLLS 16U

/* The functions recognise a converter by the address of these objects, so a copy of one is
   refused. */
vn_adc_t vn_adc1;
vn_adc_t vn_adc2;

/* Indexed as adc_base() numbers the converters; set after a successful calibration, cleared by
   vn_adc_done(). */
static uint8_t adc_initialised[2];

/* The converter's registers and index, or 0 for an unknown object. */
static uintptr_t adc_base(const vn_adc_t* adc, uint8_t* index) {
    if (adc == &vn_adc1) {
        *index = 0;
        return ADC1_BASE;
    }
    if (adc == &vn_adc2) {
        *index = 1;
        return ADC2_BASE;
    }
    return 0;
}

/* Returns 0 as soon as the masked bits match. The limit counts register reads, not time, and keeps
   a converter that never responds from hanging the caller. */
static uint8_t adc_wait(volatile uint32_t* reg, uint32_t mask, uint32_t value) {
    uint32_t polls;
    for (polls = 0; polls < ADC_POLLS; ++polls)
        if ((*reg & mask) == value)
            return 0;
    return VN_ADC_TIMEOUT;
}

/* Channels 0 to 7 are PA0 to PA7, 8 and 9 are PB0 and PB1, 10 to 15 are PC0 to PC5, so channel 12
   is PC2. Higher channels have no pin, and nothing is changed for them. */
static void adc_analogPin(uint8_t channel) {
    if (channel < 8U)
        gpio_set_pin_mode(GPIOA_BASE, channel, GPIO_MODE_INPUT | GPIO_CNF_INPUT_ANALOG);
    else if (channel < 10U)
        gpio_set_pin_mode(GPIOB_BASE, (uint8_t)(channel - 8U), GPIO_MODE_INPUT | GPIO_CNF_INPUT_ANALOG);
    else if (channel < 16U)
        gpio_set_pin_mode(GPIOC_BASE, (uint8_t)(channel - 10U), GPIO_MODE_INPUT | GPIO_CNF_INPUT_ANALOG);
}

static uint8_t adc_setUp(uintptr_t base, uint8_t index) {
    volatile uint32_t powerUp;
    uint8_t result;
    RCC_APB2ENR |= index == 0 ? RCC_APB2ENR_ADC1EN : RCC_APB2ENR_ADC2EN;
    /* Independent mode, no scan; one conversion per software start. */
    ADC_CR1(base) &= ~(ADC_CR1_DUALMOD_MASK | ADC_CR1_SCAN);
    /* Assigned, not ORed, so ADON is cleared too and setting it below is a real power-up. The
       temperature sensor and internal reference are wired to converter 1 alone. */
    ADC_CR2(base) = ADC_CR2_EXTSEL_SWSTART | ADC_CR2_EXTTRIG | (index == 0 ? ADC_CR2_TSVREFE : 0U);
    ADC_SQR1(base) &= ~ADC_SQR1_L_MASK;
    ADC_CR2(base) |= ADC_CR2_ADON;
    for (powerUp = 0; powerUp < ADC_POWER_UP_POLLS; ++powerUp) {
    }
    ADC_CR2(base) |= ADC_CR2_RSTCAL;
    MMIO_WRITTEN(ADC_CR2(base));
    /* The hardware clears RSTCAL, and CAL below, when the step is finished; calibration starts
       only once the reset has ended. */
    result = adc_wait(&ADC_CR2(base), ADC_CR2_RSTCAL, 0);
    if (result == 0) {
        ADC_CR2(base) |= ADC_CR2_CAL;
        MMIO_WRITTEN(ADC_CR2(base));
        result = adc_wait(&ADC_CR2(base), ADC_CR2_CAL, 0);
    }
    return result;
}

uint8_t vn_adc_init(vn_adc_t* adc) {
    uint8_t index;
    uintptr_t base = adc_base(adc, &index);
    uint8_t result;
    if (base == 0)
        return VN_ADC_NO_SUCH_CONVERTER;
    /* Done even for a converter already running, so a further init after vn_adc_selectChannel()
       sets up the new channel's pin without calibrating again. */
    adc_analogPin(adc->channel);
    if (adc_initialised[index])
        return 0;
    result = adc_setUp(base, index);
    /* A timeout leaves the flag 0, so the next init tries again. */
    adc_initialised[index] = result == 0;
    return result;
}

uint8_t vn_adc_selectChannel(vn_adc_t* adc, uint8_t channel) {
    uint8_t index;
    uintptr_t base = adc_base(adc, &index);
    volatile uint32_t* sampleTimes;
    if (base == 0 || channel > VN_ADC_MAX_CHANNEL)
        return VN_ADC_NO_SUCH_CONVERTER;
    sampleTimes = channel < 10U ? &ADC_SMPR2(base) : &ADC_SMPR1(base);
    *sampleTimes = (*sampleTimes & ~(ADC_SMPR_MASK << ADC_SMPR_SHIFT(channel))) |
                   (ADC_SMPR_55_5_CYCLES << ADC_SMPR_SHIFT(channel));
    ADC_SQR3(base) = (ADC_SQR3(base) & ~ADC_SQR3_SQ1_MASK) | channel;
    adc->channel = channel;
    return 0;
}

uint8_t vn_adc_conv(vn_adc_t* adc) {
    uint8_t index;
    uintptr_t base = adc_base(adc, &index);
    uint8_t result;
    if (base == 0)
        return VN_ADC_NO_SUCH_CONVERTER;
    ADC_CR2(base) |= ADC_CR2_SWSTART;
    MMIO_WRITTEN(ADC_CR2(base));
    result = adc_wait(&ADC_SR(base), ADC_SR_EOC, ADC_SR_EOC);
    /* Reading ADC_DR also clears EOC, so the next conversion is waited for afresh. After a
       timeout, raw keeps its old value. */
    if (result == 0)
        adc->raw = (uint16_t)ADC_DR(base);
    return result;
}

uint8_t vn_adc_rawValue(const vn_adc_t* adc, uint16_t* raw) {
    uint8_t index;
    if (adc_base(adc, &index) == 0)
        return VN_ADC_NO_SUCH_CONVERTER;
    if (raw == 0)
        return VN_ADC_NULL_ARGUMENT;
    *raw = adc->raw;
    return 0;
}

uint8_t vn_adc_volt_ref(const vn_adc_t* adc, float* volts, float reference) {
    uint16_t raw;
    /* A null volts is caught before anything is read; raw is used below only when it was filled
       in. */
    uint8_t result = volts ? vn_adc_rawValue(adc, &raw) : VN_ADC_NULL_ARGUMENT;
    if (result == 0)
        *volts = (float)raw * reference / ADC_FULL_SCALE;
    return result;
}

uint8_t vn_adc_volt(const vn_adc_t* adc, float* volts) {
    return vn_adc_volt_ref(adc, volts, ADC_SUPPLY_VOLTS);
}

uint8_t vn_adc_done(vn_adc_t* adc) {
    uint8_t index;
    uintptr_t base = adc_base(adc, &index);
    if (base == 0)
        return VN_ADC_NO_SUCH_CONVERTER;
    /* The converter's clock stays on; clearing the flag makes the next init power up and calibrate
       again. */
    ADC_CR2(base) &= ~ADC_CR2_ADON;
    adc_initialised[index] = 0;
    return 0;
}
