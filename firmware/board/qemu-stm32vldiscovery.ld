/* QEMU's stm32vldiscovery machine (an STM32F100): 128 KiB flash, 8 KiB RAM. */

MEMORY
{
	rom (rx) : ORIGIN = 0x08000000, LENGTH = 128K
	ram (rwx) : ORIGIN = 0x20000000, LENGTH = 8K
}

INCLUDE sections.ld
