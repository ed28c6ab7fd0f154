/* The display controller's commands for a run on the PC, where no display
 * is attached. The frame buffer and the drawing are the runtime's own
 * (firmware/src/display_draw.c and its neighbours). */

#include "vn/display.h"

void vn_display_on(void) {
}

void vn_display_off(void) {
}

void vn_display_setContrast(uint8_t value) {
	(void)value;
}

void vn_display_setInverse(uint8_t on) {
	(void)on;
}
