/* Characters and strings in the display's frame buffer. */

#include "display_private.h"
#include "vn/display.h"

#define DISPLAY_LINE_FEED 10U
#define DISPLAY_CARRIAGE_RETURN 13U

void vn_display_printChar(uint8_t code, uint8_t x, uint8_t y, uint8_t inverted, uint8_t wrap) {
    const uint8_t* glyph = display_glyph(code);
    uint8_t shift;
    uint8_t upper;
    uint8_t lower;
    uint8_t column;
    if (wrap)
        y = (uint8_t)(y % VN_DISPLAY_HEIGHT);
    if (y >= VN_DISPLAY_HEIGHT)
        return;
    shift = (uint8_t)(y % 8U);
    upper = (uint8_t)(y / 8U);
    lower = (uint8_t)(upper + 1U);
    for (column = 0; column < VN_DISPLAY_GLYPH_WIDTH && x + column < VN_DISPLAY_WIDTH; ++column) {
        const uint8_t bits = inverted ? (uint8_t)~glyph[column] : glyph[column];
        uint8_t* top = &displayBuf[upper * VN_DISPLAY_WIDTH + x + column];
        if (shift == 0) {
            *top = bits;
            continue;
        }
        *top = (uint8_t)((*top & (0xFFU >> (8U - shift))) | (uint8_t)(bits << shift));
        if (lower < VN_DISPLAY_PAGES || wrap) {
            uint8_t* bottom = &displayBuf[(lower % VN_DISPLAY_PAGES) * VN_DISPLAY_WIDTH + x + column];
            *bottom = (uint8_t)((*bottom & (0xFFU << shift)) | (bits >> (8U - shift)));
        }
    }
    vn_display_set_changed(1);
}

void vn_display_printString(const char* text, uint8_t x, uint8_t y, uint8_t inverted, uint8_t spacing,
                            uint8_t wrap) {
    uint16_t penX = x;
    uint16_t penY = y;
    if (text == 0 || x >= VN_DISPLAY_WIDTH)
        return;
    for (; *text != '\0'; ++text) {
        const uint8_t code = (uint8_t)*text;
        if (code == DISPLAY_CARRIAGE_RETURN)
            continue;
        if (code == DISPLAY_LINE_FEED) {
            penX = x;
            penY = (uint16_t)(penY + VN_DISPLAY_GLYPH_HEIGHT + spacing);
            continue;
        }
        /* A pen beyond the byte range is beyond the display too. */
        if (penX < VN_DISPLAY_WIDTH && penY <= 0xFFU)
            vn_display_printChar(code, (uint8_t)penX, (uint8_t)penY, inverted, wrap);
        penX = (uint16_t)(penX + VN_DISPLAY_GLYPH_WIDTH + spacing);
    }
}
