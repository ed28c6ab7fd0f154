/* Sections of every board image, below the MEMORY regions "rom" and "ram"
 * that the including script gives: the vector table first in flash, code
 * and constants after it, initialised data copied from flash to RAM by the
 * reset handler, zeroed data after it, the C library's heap behind them
 * and the stack growing down from the top of RAM. */

ENTRY(reset_handler)

SECTIONS
{
	.text : {
		KEEP(*(.vectors))
		*(.text*)
		. = ALIGN(4);
		*(.rodata*)
		. = ALIGN(4);
	} >rom

	.ARM.exidx : {
		*(.ARM.exidx*)
	} >rom

	. = ALIGN(4);
	_etext = .;

	.data : {
		_data = .;
		*(.data*)
		. = ALIGN(4);
		_edata = .;
	} >ram AT >rom
	_data_loadaddr = LOADADDR(.data);

	.bss : {
		_bss = .;
		*(.bss*)
		*(COMMON)
		. = ALIGN(4);
		_ebss = .;
	} >ram

	/* The C library's heap (its formatted output allocates) grows from here
	 * towards the stack. */
	end = _ebss;

	/* Room for the stack: the link fails when data leave less. */
	ASSERT(_ebss + 1024 <= ORIGIN(ram) + LENGTH(ram), "too little RAM left for the stack")

	_stack = ORIGIN(ram) + LENGTH(ram);
}
