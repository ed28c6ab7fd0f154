/* Interrupt controller: enabling and priorities (PM0056 section 4.3). */

#include "stm32f1/scb.h"
#include "vn/system.h"

uint8_t nvic_priority(uint8_t preemption, uint8_t subPriority) {
    /* With one pre-emption bit the priority byte's implemented top four
     * bits are: pre-emption in bit 7, sub-priority in bits 6 to 4. */
    return (uint8_t)((((preemption & 1U) << 3) | (subPriority & 7U)) << (8U - NVIC_PRIORITY_BITS));
}

void nvic_enable_irq(uint8_t irq, uint8_t preemption, uint8_t subPriority) {
    NVIC_IPR(irq) = nvic_priority(preemption, subPriority);
    NVIC_ISER(irq / 32U) = BIT(irq % 32U);
}

void nvic_disable_irq(uint8_t irq) {
    NVIC_ICER(irq / 32U) = BIT(irq % 32U);
}
