/* The debugger's view of a debug build: the stack of active states the
 * generated markers keep, and the run, stop and terminate commands. All of it
 * runs in the main loop: the markers in the chart's steps, the debugger's
 * requests in the Modbus poll. */

#include "vn/remote/debug.h"

#include "vn/program.h"

static uint8_t debug_stack[VN_DEBUG_STACK_ENTRIES];
/* May exceed the entries: deeper states are counted but not kept. */
static uint16_t debug_depth;
static uint8_t debug_holdsFreeze;
static uint8_t debug_terminated;

void vn_debug_enterState(unsigned int state) {
    if (debug_depth < VN_DEBUG_STACK_ENTRIES) {
        /* A register shows 8 bits: 0 rather than another state's number. */
        debug_stack[debug_depth] = state <= UINT8_MAX ? (uint8_t)state : 0U;
    }
    if (debug_depth < UINT16_MAX) {
        ++debug_depth;
    }
}

void vn_debug_leaveState(void) {
    if (debug_depth == 0) {
        return;
    }
    --debug_depth;
    if (debug_depth < VN_DEBUG_STACK_ENTRIES) {
        debug_stack[debug_depth] = 0;
    }
}

uint8_t vn_debug_readStack(uint8_t* buffer, uint16_t first, uint16_t count) {
    if ((uint32_t)first + count > VN_DEBUG_STACK_ENTRIES) {
        return 0;
    }
    for (uint16_t i = 0; i < count; ++i) {
        *buffer++ = debug_stack[first + i];
        *buffer++ = 0;
    }
    return 1;
}

/* The debugger holds at most one freeze, so repeated commands do not stack. */
static void debug_holdFreeze(uint8_t hold) {
    if (hold != debug_holdsFreeze) {
        vn_program_freeze(hold);
        debug_holdsFreeze = hold;
    }
}

uint8_t vn_debug_command(uint8_t command) {
    switch (command) {
    case VN_DEBUG_COMMAND_RUN:
        debug_holdFreeze(0);
        return 1;
    case VN_DEBUG_COMMAND_STOP:
        debug_holdFreeze(1);
        return 1;
    case VN_DEBUG_COMMAND_TERMINATE:
        debug_terminated = 1;
        return 1;
    default:
        return 0;
    }
}

uint8_t vn_debug_isTerminated(void) {
    return debug_terminated;
}
