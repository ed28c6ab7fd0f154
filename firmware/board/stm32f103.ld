/* The board's STM32F103: 128 KiB flash, 20 KiB RAM. */

MEMORY
{
	rom (rx) : ORIGIN = 0x08000000, LENGTH = 128K
	ram (rwx) : ORIGIN = 0x20000000, LENGTH = 20K
}

INCLUDE sections.ld
