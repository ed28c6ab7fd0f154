/* Clock and core set-up: the facts of RM0008 sections 7.2 and 7.3. */

#include "vn/system.h"

#include "stm32f1/flash.h"
#include "stm32f1/gpio.h"
#include "stm32f1/rcc.h"
#include "stm32f1/scb.h"

/* Polls of a ready bit before giving up: far longer than the crystal's and
 * the PLL's start-up time, short enough not to hang a board without them
 * (or QEMU, whose clock registers read 0). */
#define CLOCK_READY_POLLS 50000UL

static uint8_t clock_wait(volatile uint32_t* reg, uint32_t mask, uint32_t value) {
    uint32_t polls;
    for (polls = 0; polls < CLOCK_READY_POLLS; ++polls) {
        if ((*reg & mask) == value)
            return 1;
    }
    return 0;
}

void system_init(void) {
    /* The PLL's input: the 8 MHz crystal halved, or the internal
     * oscillator, which reaches the PLL halved anyway. Times 9 gives
     * 36 MHz either way. */
    uint32_t pllSource = 0;

    RCC_CR |= RCC_CR_HSION;
    RCC_CR |= RCC_CR_HSEON;
    if (clock_wait(&RCC_CR, RCC_CR_HSERDY, RCC_CR_HSERDY))
        pllSource = RCC_CFGR_PLLSRC | RCC_CFGR_PLLXTPRE;
    else
        RCC_CR &= ~RCC_CR_HSEON;

    /* Above 24 MHz the flash needs a wait state, set before the clock
     * rises. */
    FLASH_ACR = (FLASH_ACR & ~FLASH_ACR_LATENCY_MASK) | FLASH_ACR_PRFTBE | FLASH_ACR_LATENCY_1WS;

    /* The converters allow at most 14 MHz: 36 MHz / 4. */
    RCC_CFGR =
        (RCC_CFGR & ~(RCC_CFGR_HPRE_MASK | RCC_CFGR_PPRE1_MASK | RCC_CFGR_PPRE2_MASK | RCC_CFGR_ADCPRE_MASK |
                      RCC_CFGR_PLLSRC | RCC_CFGR_PLLXTPRE | RCC_CFGR_PLLMUL_MASK)) |
        RCC_CFGR_HPRE_NODIV | RCC_CFGR_PPRE1_NODIV | RCC_CFGR_PPRE2_NODIV | RCC_CFGR_ADCPRE_DIV4 | pllSource |
        RCC_CFGR_PLLMUL(9);
    RCC_CR |= RCC_CR_PLLON;
    if (clock_wait(&RCC_CR, RCC_CR_PLLRDY, RCC_CR_PLLRDY)) {
        RCC_CFGR = (RCC_CFGR & ~RCC_CFGR_SW_MASK) | RCC_CFGR_SW_PLL;
        clock_wait(&RCC_CFGR, RCC_CFGR_SWS_MASK, RCC_CFGR_SWS_PLL);
    }

    SCB_VTOR = FLASH_MEMORY_BASE;
    SCB_AIRCR = SCB_AIRCR_VECTKEY | SCB_AIRCR_PRIGROUP_GROUP2_SUB8;
}

void afio_remap(uint32_t mask, uint32_t value) {
    AFIO_MAPR = (AFIO_MAPR & ~(mask | AFIO_MAPR_SWJ_CFG_MASK)) | value | AFIO_MAPR_SWJ_CFG_JTAG_OFF_SW_OFF;
}

void gpio_enable(void) {
    RCC_APB2ENR |= RCC_APB2ENR_AFIOEN | RCC_APB2ENR_IOPAEN | RCC_APB2ENR_IOPBEN | RCC_APB2ENR_IOPCEN |
                   RCC_APB2ENR_IOPDEN | RCC_APB2ENR_IOPEEN | RCC_APB2ENR_IOPFEN | RCC_APB2ENR_IOPGEN;
    afio_remap(0, 0);
}
