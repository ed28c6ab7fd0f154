/* The board runtime functions that generated dataflow code calls, for a run
 * on the PC: no timer, so a period ends as soon as its step is done. */

#include "vn/memory.h"
#include "vn/remote/debug.h"
#include "vn/timer/alarm_inst.h"
#include "vn/timer/syncedexec.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

vn_alarm_t vn_alarm0;

void vn_memcpyRomToRam(void *destination, VN_ROM_CONST(void) *source, size_t size) {
	memcpy(destination, source, size);
}

int8_t vn_syncedExec_init(vn_syncedExec_handle_t *handle, vn_alarm_t *alarm, uint32_t period_us, uint8_t *slot) {
	(void)period_us;
	handle->alarm = alarm;
	handle->slot = 0;
	handle->elapsed = 0;
	*slot = 0;
	return 0;
}

int8_t vn_syncedExec_reset(vn_syncedExec_handle_t *handle) {
	handle->elapsed = 0;
	return 0;
}

void vn_syncedExec_sync(vn_syncedExec_handle_t *handle, vn_syncedExec_callback_t wait) {
	(void)wait;
	handle->elapsed = 1;
}

int8_t vn_syncedExec_done(vn_syncedExec_handle_t *handle) {
	handle->alarm = 0;
	return 0;
}

/* Block code ends a board program through the debugger's terminate (an Assert
 * whose values differ). The harness runs only periods the engine ran through,
 * so a program that terminates fails. */
uint8_t vn_debug_command(uint8_t command) {
	if (command == VN_DEBUG_COMMAND_TERMINATE) {
		fputs("the program terminated itself\n", stderr);
		exit(EXIT_FAILURE);
	}
	return 1;
}
