#ifndef VN_ADC_H
#define VN_ADC_H

/* The analog converters 1 and 2, one regular channel at a time, converted
 * on software's start. Operations on another object than `vn_adc1` and
 * `vn_adc2` report 2 and touch no hardware. */

#include "vn/stdtypes.h"

typedef struct {
    uint16_t raw;    /* the last result, 12 bits right-aligned */
    uint8_t channel; /* 0 to 15: pins; 16: temperature sensor; 17: internal reference */
} vn_adc_t;

extern vn_adc_t vn_adc1;
extern vn_adc_t vn_adc2;

/* Results besides 0. */
#define VN_ADC_NULL_ARGUMENT 1U
#define VN_ADC_NO_SUCH_CONVERTER 2U
/* The converter did not finish its calibration or conversion in time. */
#define VN_ADC_TIMEOUT 3U

#define VN_ADC_MAX_CHANNEL 17U

/* Makes the pin of the object's channel an analog input (channels 0 to 7:
 * PA0 to PA7, 8 and 9: PB0 and PB1, 10 to 15: PC0 to PC5) and, once,
 * sets the converter up and calibrates it; converter 1 also switches the
 * temperature sensor and internal reference on. */
uint8_t vn_adc_init(vn_adc_t* adc);
/* The channel of the next conversions, sampled for 55.5 cycles; 2 for a
 * channel above 17. */
uint8_t vn_adc_selectChannel(vn_adc_t* adc, uint8_t channel);
/* Converts once, waiting for the result. */
uint8_t vn_adc_conv(vn_adc_t* adc);
uint8_t vn_adc_rawValue(const vn_adc_t* adc, uint16_t* raw);
/* raw x 3.3 V / 4095 */
uint8_t vn_adc_volt(const vn_adc_t* adc, float* volts);
/* raw x reference / 4095 */
uint8_t vn_adc_volt_ref(const vn_adc_t* adc, float* volts, float reference);
uint8_t vn_adc_done(vn_adc_t* adc);

#endif /* VN_ADC_H */
