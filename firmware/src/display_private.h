#ifndef VN_DISPLAY_PRIVATE_H
#define VN_DISPLAY_PRIVATE_H
/* What the display's drawing files share. */
#include "vn/stdtypes.h"

/* Receives each step (x, y) of the circle walk, 0 <= x <= y, for the
 * centre given. */
typedef void (*display_circlePoints_t)(int16_t centreX, int16_t centreY, int16_t x, int16_t y,
                                       const void* context);

/* The midpoint walk over one eighth of a circle, from (0, radius) on. */
void display_circleWalk(int16_t centreX, int16_t centreY, int16_t radius, display_circlePoints_t points,
                        const void* context);

/* The glyph of a character code (an unknown code draws as "_"). */
const uint8_t* display_glyph(uint8_t code);
#endif /* VN_DISPLAY_PRIVATE_H */
