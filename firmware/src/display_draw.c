/* Drawing into the display's frame buffer: pixels, lines, rectangles and
 * circles. */

#include "display_private.h"
#include "vn/display.h"

uint8_t displayBuf[VN_DISPLAY_BUFFER_SIZE];
static uint8_t display_changed;

uint8_t vn_display_is_changed(void) {
    return display_changed;
}

void vn_display_set_changed(uint8_t changed) {
    display_changed = changed;
}

void vn_display_clearScreen(uint8_t on) {
    uint16_t i;
    for (i = 0; i < VN_DISPLAY_BUFFER_SIZE; ++i)
        displayBuf[i] = on ? 0xFFU : 0x00U;
    display_changed = 1;
}

void vn_display_setPixel(int16_t x, int16_t y, uint8_t on) {
    uint8_t* byte;
    if (x < 0 || x >= VN_DISPLAY_WIDTH || y < 0 || y >= VN_DISPLAY_HEIGHT)
        return;
    byte = &displayBuf[(y / 8) * VN_DISPLAY_WIDTH + x];
    if (on)
        *byte = (uint8_t)(*byte | (1U << (y % 8)));
    else
        *byte = (uint8_t)(*byte & ~(1U << (y % 8)));
    display_changed = 1;
}

static int16_t display_abs(int16_t value) {
    return value < 0 ? (int16_t)-value : value;
}

/* Whether the walk has left the display in its direction of travel, so no
 * later point can be on it. */
static uint8_t display_lineHasLeft(int16_t x, int16_t y, int16_t stepX, int16_t stepY) {
    return (stepX < 0 && x < 0) || (stepY < 0 && y < 0) || (stepX > 0 && x >= VN_DISPLAY_WIDTH) ||
           (stepY > 0 && y >= VN_DISPLAY_HEIGHT);
}

void vn_display_drawLine(int8_t x0, int8_t y0, int8_t x1, int8_t y1, uint8_t colour) {
    const int16_t dx = display_abs((int16_t)(x1 - x0));
    const int16_t dy = (int16_t)-display_abs((int16_t)(y1 - y0));
    const int16_t stepX = x0 < x1 ? 1 : -1;
    const int16_t stepY = y0 < y1 ? 1 : -1;
    int16_t error = (int16_t)(dx + dy);
    int16_t x = x0;
    int16_t y = y0;
    for (;;) {
        int16_t doubled;
        if (display_lineHasLeft(x, y, stepX, stepY))
            return;
        vn_display_setPixel(x, y, colour);
        if (x == x1 && y == y1)
            return;
        doubled = (int16_t)(2 * error);
        if (doubled > dy) {
            error = (int16_t)(error + dy);
            x = (int16_t)(x + stepX);
        }
        if (doubled < dx) {
            error = (int16_t)(error + dx);
            y = (int16_t)(y + stepY);
        }
    }
}

/* Sets or clears rows `top` to `bottom` (inclusive, on the display) of
 * column x, a whole byte at a time where a page is fully covered. */
static void display_column(int16_t x, int16_t top, int16_t bottom, uint8_t colour) {
    int16_t y = top;
    while (y <= bottom) {
        uint8_t* byte = &displayBuf[(y / 8) * VN_DISPLAY_WIDTH + x];
        const int16_t pageEnd = (int16_t)((y / 8) * 8 + 7);
        const int16_t last = bottom < pageEnd ? bottom : pageEnd;
        const uint8_t mask = (uint8_t)((0xFFU << (y % 8)) & (0xFFU >> (7 - last % 8)));
        *byte = colour ? (uint8_t)(*byte | mask) : (uint8_t)(*byte & ~mask);
        y = (int16_t)(last + 1);
    }
}

void vn_display_drawRect(int8_t x, int8_t y, uint8_t width, uint8_t height, uint8_t colour, uint8_t filled) {
    int16_t left = x;
    int16_t top = y;
    int16_t right = (int16_t)(x + width - 1);
    int16_t bottom = (int16_t)(y + height - 1);
    int16_t column;
    if (width == 0 || height == 0 || x >= VN_DISPLAY_WIDTH || y >= VN_DISPLAY_HEIGHT || right < 0 ||
        bottom < 0)
        return;
    left = left < 0 ? 0 : left;
    top = top < 0 ? 0 : top;
    right = right >= VN_DISPLAY_WIDTH ? VN_DISPLAY_WIDTH - 1 : right;
    bottom = bottom >= VN_DISPLAY_HEIGHT ? VN_DISPLAY_HEIGHT - 1 : bottom;
    for (column = left; column <= right; ++column) {
        if (filled || column == left || column == right) {
            display_column(column, top, bottom, colour);
        } else {
            display_column(column, top, top, colour);
            display_column(column, bottom, bottom, colour);
        }
    }
    display_changed = 1;
}

/* Sets the pixels of row y from x0 to x1. */
static void display_span(int16_t x0, int16_t x1, int16_t y, uint8_t colour) {
    int16_t x;
    for (x = x0; x <= x1; ++x)
        vn_display_setPixel(x, y, colour);
}

void display_circleWalk(int16_t centreX, int16_t centreY, int16_t radius, display_circlePoints_t points,
                        const void* context) {
    int16_t f = (int16_t)(1 - radius);
    int16_t termX = 1;
    int16_t termY = (int16_t)(-2 * radius);
    int16_t x = 0;
    int16_t y = radius;
    points(centreX, centreY, 0, radius, context);
    while (x < y) {
        if (f >= 0) {
            --y;
            termY = (int16_t)(termY + 2);
            f = (int16_t)(f + termY);
        }
        ++x;
        termX = (int16_t)(termX + 2);
        f = (int16_t)(f + termX);
        points(centreX, centreY, x, y, context);
    }
}

static void display_outlinePoints(int16_t cx, int16_t cy, int16_t x, int16_t y, const void* context) {
    const uint8_t colour = *(const uint8_t*)context;
    vn_display_setPixel((int16_t)(cx + x), (int16_t)(cy + y), colour);
    vn_display_setPixel((int16_t)(cx - x), (int16_t)(cy + y), colour);
    vn_display_setPixel((int16_t)(cx + x), (int16_t)(cy - y), colour);
    vn_display_setPixel((int16_t)(cx - x), (int16_t)(cy - y), colour);
    vn_display_setPixel((int16_t)(cx + y), (int16_t)(cy + x), colour);
    vn_display_setPixel((int16_t)(cx - y), (int16_t)(cy + x), colour);
    vn_display_setPixel((int16_t)(cx + y), (int16_t)(cy - x), colour);
    vn_display_setPixel((int16_t)(cx - y), (int16_t)(cy - x), colour);
}

static void display_discSpans(int16_t cx, int16_t cy, int16_t x, int16_t y, const void* context) {
    const uint8_t colour = *(const uint8_t*)context;
    display_span((int16_t)(cx - x), (int16_t)(cx + x), (int16_t)(cy + y), colour);
    display_span((int16_t)(cx - x), (int16_t)(cx + x), (int16_t)(cy - y), colour);
    display_span((int16_t)(cx - y), (int16_t)(cx + y), (int16_t)(cy + x), colour);
    display_span((int16_t)(cx - y), (int16_t)(cx + y), (int16_t)(cy - x), colour);
}

void vn_display_drawCircle(int8_t centreX, int8_t centreY, uint8_t radius, uint8_t filled, uint8_t colour) {
    if (radius == 0)
        return;
    display_circleWalk(centreX, centreY, radius, filled ? display_discSpans : display_outlinePoints, &colour);
}
