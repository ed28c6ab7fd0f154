#ifndef VN_REMOTE_DEBUG_H
#define VN_REMOTE_DEBUG_H

/* The markers of a debug build: the state (chart step or schedule node) that
 * starts, by its number, and the end of the state entered last. The debugger
 * reads the stack of active states they keep. */
void vn_debug_enterState(unsigned int state);
void vn_debug_leaveState(void);

#endif /* VN_REMOTE_DEBUG_H */
