/* Stand-in for the board runtime's debugger markers. */
#ifndef VN_REMOTE_DEBUG_H
#define VN_REMOTE_DEBUG_H

void vn_debug_enterState(unsigned state);
void vn_debug_leaveState(void);

#endif
