#ifndef VN_REMOTE_DEBUG_H
#define VN_REMOTE_DEBUG_H

/* The markers of a debug build: the state (chart step or schedule node) that
 * starts, by its number, and the end of the state entered last. The debugger
 * reads the stack of active states they keep. */

#include "vn/stdtypes.h"

void vn_debug_enterState(unsigned int state);
void vn_debug_leaveState(void);

/* The stack entries the debugger can read, outermost first. Deeper states are
 * counted, so every leave matches its enter, but not shown. */
#define VN_DEBUG_STACK_ENTRIES 11U

/* Copies the entries `first` to `first + count - 1` into `buffer`, one 16-bit
 * register each: the state number in the high byte, the low byte 0; unused
 * entries and states above 255 read 0. Returns 0 and copies nothing when the
 * range leaves the entries. */
uint8_t vn_debug_readStack(uint8_t* buffer, uint16_t first, uint16_t count);

/* The debugger's commands: run and stop undo and make the one freeze the
 * debugger holds; terminate ends the chart before its next step. */
#define VN_DEBUG_COMMAND_RUN 1U
#define VN_DEBUG_COMMAND_STOP 2U
#define VN_DEBUG_COMMAND_TERMINATE 3U

/* Returns 0 for a command the debugger does not have. */
uint8_t vn_debug_command(uint8_t command);
/* Non-zero once terminate has been commanded. */
uint8_t vn_debug_isTerminated(void);

#endif /* VN_REMOTE_DEBUG_H */
