/* A board image for the QEMU test: the runtime's start-up, clock set-up and
 * system tick, reporting over USART1 (polled, as QEMU's USART raises only the
 * receive interrupt) that it started and that alarm periods pass. It ends
 * through semihosting once it has reported. */

#include "stm32f1/rcc.h"
#include "stm32f1/usart.h"
#include "vn/system.h"
#include "vn/timer/alarm_inst.h"
#include "vn/timer/deltat.h"
#include "vn/timer/syncedexec.h"
#include "vn/timer/timer.h"

#define PERIOD_US 10000U
#define PERIODS_PER_LINE 20U
#define LINES 3U
#define TRANSMIT_POLLS 100000U

static void smoke_put(char c) {
    uint32_t polls;
    for (polls = 0; polls < TRANSMIT_POLLS && !(USART1_SR & USART_SR_TXE); ++polls) {
    }
    USART1_DR = (uint8_t)c;
}

static void smoke_print(const char* text) {
    while (*text)
        smoke_put(*text++);
}

static void smoke_printNumber(uint32_t value) {
    char digits[10];
    unsigned count = 0;
    do {
        digits[count++] = (char)('0' + value % 10U);
        value /= 10U;
    } while (value != 0);
    while (count > 0)
        smoke_put(digits[--count]);
}

static void smoke_tick(void) {
    vn_alarm_update(&vn_alarm0);
    vn_deltaT_update(&vn_deltaT0);
}

/* Semihosting SYS_EXIT with ADP_Stopped_ApplicationExit: QEMU ends with 0. */
static void smoke_exit(void) {
    __asm__ volatile("mov r0, #0x18\n"
                     "ldr r1, =0x20026\n"
                     "bkpt 0xab\n"
                     :
                     :
                     : "r0", "r1", "memory");
}

int main(void) {
    static vn_syncedExec_handle_t handle;
    uint8_t slot;
    uint32_t stamp;
    uint32_t periods;

    system_init();
    gpio_enable();
    RCC_APB2ENR |= RCC_APB2ENR_USART1EN;
    USART1_CR1 = USART_CR1_UE | USART_CR1_TE | USART_CR1_RE;
    smoke_print("start\n");

    vn_timer_init(&vn_timer0, 1, 500, VN_TIMER_PERIODIC, smoke_tick);
    vn_timer_start(&vn_timer0);
    vn_alarm_init(&vn_alarm0, &vn_timer0);
    vn_deltaT_init(&vn_deltaT0, &vn_timer0);
    if (vn_syncedExec_init(&handle, &vn_alarm0, PERIOD_US, &slot) != 0)
        smoke_print("no slot\n");

    vn_deltaT_reset(&vn_deltaT0, &stamp);
    for (periods = 1; periods <= PERIODS_PER_LINE * LINES; ++periods) {
        vn_syncedExec_reset(&handle);
        vn_syncedExec_sync(&handle, 0);
        if (periods % PERIODS_PER_LINE == 0) {
            smoke_print("periods ");
            smoke_printNumber(periods);
            smoke_print(" us ");
            smoke_printNumber(vn_deltaT_measure(&vn_deltaT0, &stamp, 1));
            smoke_print("\n");
        }
    }
    smoke_exit();
    return 0;
}
