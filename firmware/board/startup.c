/* Start-up: the vector table at the start of flash and the reset handler
 * that prepares RAM for C and calls main.
 *
 * Handlers: faults and every interrupt the runtime does not use stop in an
 * endless loop, so a fault leaves the board where it happened; NMI,
 * supervisor call, debug monitor, PendSV and SysTick return at once unless a
 * module defines them. A module takes over a handler by defining a function
 * of its name (the declarations below are weak). */

#include "stm32f1/scb.h"

#include <stdint.h>

typedef void (*vector_t)(void);

/* The table as the core reads it: the initial stack pointer, then the
 * handlers of exceptions 1 to 15, then the interrupts. */
typedef struct {
    uint32_t* initialStack;
    vector_t reset;
    vector_t nmi;
    vector_t hardFault;
    vector_t memManage;
    vector_t busFault;
    vector_t usageFault;
    vector_t reserved1[4];
    vector_t svCall;
    vector_t debugMonitor;
    vector_t reserved2;
    vector_t pendSv;
    vector_t sysTick;
    vector_t irq[NVIC_IRQ_COUNT];
} vector_table_t;

/* From the linker script. */
extern uint32_t _stack;
extern uint32_t _data_loadaddr, _data, _edata, _bss, _ebss;

int main(void);
void reset_handler(void);
void blocking_handler(void);
void null_handler(void);

void blocking_handler(void) {
    for (;;) {
    }
}

void null_handler(void) {}

#define WEAK_BLOCKING __attribute__((weak, alias("blocking_handler")))
#define WEAK_NULL __attribute__((weak, alias("null_handler")))

void nmi_handler(void) WEAK_NULL;
void hard_fault_handler(void) WEAK_BLOCKING;
void mem_manage_handler(void) WEAK_BLOCKING;
void bus_fault_handler(void) WEAK_BLOCKING;
void usage_fault_handler(void) WEAK_BLOCKING;
void sv_call_handler(void) WEAK_NULL;
void debug_monitor_handler(void) WEAK_NULL;
void pend_sv_handler(void) WEAK_NULL;
void sys_tick_handler(void) WEAK_NULL;

/* The interrupts the runtime may use. */
void tim1_up_isr(void) WEAK_BLOCKING;
void tim1_cc_isr(void) WEAK_BLOCKING;
void tim2_isr(void) WEAK_BLOCKING;
void tim3_isr(void) WEAK_BLOCKING;
void usart1_isr(void) WEAK_BLOCKING;
void usart2_isr(void) WEAK_BLOCKING;

#define U blocking_handler

__attribute__((section(".vectors"), used)) const vector_table_t vector_table = {
    .initialStack = &_stack,
    .reset = reset_handler,
    .nmi = nmi_handler,
    .hardFault = hard_fault_handler,
    .memManage = mem_manage_handler,
    .busFault = bus_fault_handler,
    .usageFault = usage_fault_handler,
    .svCall = sv_call_handler,
    .debugMonitor = debug_monitor_handler,
    .pendSv = pend_sv_handler,
    .sysTick = sys_tick_handler,
    .irq =
        {
            U, U, U, U, U, U,           U, U,           U,          U,        /* 0-9 */
            U, U, U, U, U, U,           U, U,           U,          U,        /* 10-19 */
            U, U, U, U, U, tim1_up_isr, U, tim1_cc_isr, tim2_isr,   tim3_isr, /* 20-29 */
            U, U, U, U, U, U,           U, usart1_isr,  usart2_isr, U,        /* 30-39 */
            U, U, U, U, U, U,           U, U,           U,          U,        /* 40-49 */
            U, U, U, U, U, U,           U, U,           U,          U,        /* 50-59 */
        },
};

void reset_handler(void) {
    uint32_t* source = &_data_loadaddr;
    uint32_t* destination;

    for (destination = &_data; destination < &_edata; ++destination, ++source)
        *destination = *source;
    for (destination = &_bss; destination < &_ebss; ++destination)
        *destination = 0;
    main();
    blocking_handler();
}
