#ifndef STM32F1_MEMORYMAP_H
#define STM32F1_MEMORYMAP_H

/* Base addresses of the STM32F10x peripherals (reference manual RM0008,
 * memory map). A host build (VN_HOST_REGISTERS) places the same offsets in
 * two fake register blocks, so the runtime's sources run on the PC in tests. */

#include "stm32f1/common.h"

/* Bytes of the two register windows: the peripheral buses up to the CRC unit,
 * and the core's system control space. */
#define PERIPH_WINDOW_SIZE 0x24000U
#define SCS_WINDOW_SIZE 0x1000U

#ifdef VN_HOST_REGISTERS
extern volatile uint32_t vn_host_peripherals[PERIPH_WINDOW_SIZE / 4];
extern volatile uint32_t vn_host_system_control[SCS_WINDOW_SIZE / 4];
#define PERIPH_BASE ((uintptr_t)vn_host_peripherals)
#define SCS_BASE ((uintptr_t)vn_host_system_control)
#else
#define PERIPH_BASE 0x40000000U
#define SCS_BASE 0xE000E000U
#endif

#define FLASH_MEMORY_BASE 0x08000000U

#define PERIPH_BASE_APB1 (PERIPH_BASE + 0x00000U)
#define PERIPH_BASE_APB2 (PERIPH_BASE + 0x10000U)
#define PERIPH_BASE_AHB (PERIPH_BASE + 0x18000U)

/* APB1 */
#define TIM2_BASE (PERIPH_BASE_APB1 + 0x0000U)
#define TIM3_BASE (PERIPH_BASE_APB1 + 0x0400U)
#define TIM4_BASE (PERIPH_BASE_APB1 + 0x0800U)
#define RTC_BASE (PERIPH_BASE_APB1 + 0x2800U)
#define SPI2_BASE (PERIPH_BASE_APB1 + 0x3800U)
#define USART2_BASE (PERIPH_BASE_APB1 + 0x4400U)
#define USART3_BASE (PERIPH_BASE_APB1 + 0x4800U)
#define BKP_BASE (PERIPH_BASE_APB1 + 0x6C00U)
#define PWR_BASE (PERIPH_BASE_APB1 + 0x7000U)

/* APB2 */
#define AFIO_BASE (PERIPH_BASE_APB2 + 0x0000U)
#define GPIOA_BASE (PERIPH_BASE_APB2 + 0x0800U)
#define GPIOB_BASE (PERIPH_BASE_APB2 + 0x0C00U)
#define GPIOC_BASE (PERIPH_BASE_APB2 + 0x1000U)
#define GPIOD_BASE (PERIPH_BASE_APB2 + 0x1400U)
#define GPIOE_BASE (PERIPH_BASE_APB2 + 0x1800U)
#define GPIOF_BASE (PERIPH_BASE_APB2 + 0x1C00U)
#define GPIOG_BASE (PERIPH_BASE_APB2 + 0x2000U)
#define ADC1_BASE (PERIPH_BASE_APB2 + 0x2400U)
#define ADC2_BASE (PERIPH_BASE_APB2 + 0x2800U)
#define TIM1_BASE (PERIPH_BASE_APB2 + 0x2C00U)
#define SPI1_BASE (PERIPH_BASE_APB2 + 0x3000U)
#define USART1_BASE (PERIPH_BASE_APB2 + 0x3800U)

/* AHB */
#define RCC_BASE (PERIPH_BASE_AHB + 0x9000U)
#define FLASH_MEM_INTERFACE_BASE (PERIPH_BASE_AHB + 0xA000U)
#define CRC_BASE (PERIPH_BASE_AHB + 0xB000U)

/* Cortex-M3 system control space */
#define SYS_TICK_BASE (SCS_BASE + 0x010U)
#define NVIC_BASE (SCS_BASE + 0x100U)
#define SCB_BASE (SCS_BASE + 0xD00U)

#endif /* STM32F1_MEMORYMAP_H */
