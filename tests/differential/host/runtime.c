/* The board runtime functions that generated dataflow code calls, for a run
 * on the PC: no timer, so a period ends as soon as its step is done, and the
 * time blocks measure moves by a whole period at its end, as the engine's
 * clock does in the test. */

#include "vn/memory.h"
#include "vn/remote/debug.h"
#include "vn/timer/alarm_inst.h"
#include "vn/timer/deltat.h"
#include "vn/timer/syncedexec.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

vn_alarm_t vn_alarm0;
/* Counts microseconds here rather than ticks. */
vn_deltaT_t vn_deltaT0;

static uint32_t host_period_us;

void vn_memcpyRomToRam(void *destination, VN_ROM_CONST(void) *source, size_t size) {
	memcpy(destination, source, size);
}

int8_t vn_syncedExec_init(vn_syncedExec_handle_t *handle, vn_alarm_t *alarm, uint32_t period_us, uint8_t *slot) {
	host_period_us = period_us;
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
	vn_deltaT0.count += host_period_us;
}

int8_t vn_syncedExec_done(vn_syncedExec_handle_t *handle) {
	handle->alarm = 0;
	return 0;
}

void vn_deltaT_reset(vn_deltaT_t *counter, uint32_t *stamp) {
	*stamp = counter->count;
}

uint32_t vn_deltaT_measure(vn_deltaT_t *counter, uint32_t *stamp, uint8_t update) {
	const uint32_t elapsed = counter->count - *stamp;
	if (update)
		*stamp = counter->count;
	return elapsed;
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
