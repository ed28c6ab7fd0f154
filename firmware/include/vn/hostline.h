#ifndef VN_HOSTLINE_H
#define VN_HOSTLINE_H

/* The line between the board's USART1 and the PC's USB bridge, 8 data bits,
 * no parity, one stop bit. Both ends take its rate from here: the board
 * program's start-up and, on the PC, everything that opens the bridge to
 * talk to a running board program (module detection, the debugger, the
 * board initializer).
 *
 * 115200 baud: a standard rate, which every CP210x bridge generates exactly
 * and a serial driver sets without a custom divider; the rate the board's
 * ROM bootloader is driven at as well, so the bridge changes only its parity
 * between an upload and the program; fast enough for the debugger (a reply of
 * 125 registers takes about 22 ms), with Modbus's fixed 1.75 ms silence
 * between frames. The board's divider from its 36 MHz bus clock gives
 * 115 385 baud, 0.16 % above. */
#define VN_HOST_LINE_BAUD_RATE 115200UL

#endif /* VN_HOSTLINE_H */
