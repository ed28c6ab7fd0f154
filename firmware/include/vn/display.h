#ifndef VN_DISPLAY_H
#define VN_DISPLAY_H
/* The board's 64 x 48 monochrome OLED display (an SSD1306-compatible
 * controller on SPI bus 2) and its frame buffer. Pixel (x, y) is bit
 * (y mod 8) of byte (y / 8) x 64 + x; a set bit is lit. Drawing changes
 * only the buffer; `vn_display_writeMem` sends it to the controller. */
#include "vn/stdtypes.h"

#define VN_DISPLAY_WIDTH 64
#define VN_DISPLAY_HEIGHT 48
#define VN_DISPLAY_PAGES (VN_DISPLAY_HEIGHT / 8)
#define VN_DISPLAY_BUFFER_SIZE (VN_DISPLAY_WIDTH * VN_DISPLAY_PAGES)
/* Glyphs are 5 columns of 7 rows, one byte per column, bit 0 the top row. */
#define VN_DISPLAY_GLYPH_WIDTH 5
#define VN_DISPLAY_GLYPH_HEIGHT 7

/* `vn_display_powerup`: SPI bus 2 could not be set up. */
#define VN_DISPLAY_NO_BUS 1U

extern uint8_t displayBuf[VN_DISPLAY_BUFFER_SIZE];
/* Codes 32 to 126 in code order. */
extern const uint8_t charset[95 * VN_DISPLAY_GLYPH_WIDTH];

/* Drawing. A colour of 0 clears pixels, any other value sets them. */
void vn_display_setPixel(int16_t x, int16_t y, uint8_t on);
void vn_display_drawLine(int8_t x0, int8_t y0, int8_t x1, int8_t y1, uint8_t colour);
void vn_display_drawRect(int8_t x, int8_t y, uint8_t width, uint8_t height, uint8_t colour, uint8_t filled);
void vn_display_drawCircle(int8_t centreX, int8_t centreY, uint8_t radius, uint8_t filled, uint8_t colour);
/* The arc from `startAngle` to `endAngle` (radians, clockwise on the
 * display as y grows downwards), with the two radii when asked. */
void vn_display_drawCircleSegment(int8_t centreX, int8_t centreY, uint8_t radius, float startAngle,
                                  float endAngle, uint8_t drawRadii, uint8_t colour);
/* With `wrap`, y is taken modulo 48 and rows below the display continue at
 * the top; without it they are cut. */
void vn_display_printChar(uint8_t code, uint8_t x, uint8_t y, uint8_t inverted, uint8_t wrap);
/* The pen moves 5 + spacing columns per glyph; a line feed returns it to
 * the start x, 7 + spacing rows down; a carriage return is skipped. */
void vn_display_printString(const char* text, uint8_t x, uint8_t y, uint8_t inverted, uint8_t spacing,
                            uint8_t wrap);
void vn_display_clearScreen(uint8_t on);
uint8_t vn_display_is_changed(void);
void vn_display_set_changed(uint8_t changed);

/* The controller. Commands do nothing while the display is not powered. */
uint8_t vn_display_powerup(void);
void vn_display_powerdown(void);
void vn_display_sleep(void);
void vn_display_on(void);
void vn_display_off(void);
void vn_display_wake(void);
void vn_display_setContrast(uint8_t value);
void vn_display_setInverse(uint8_t on);
/* Sends the frame buffer; only while the display is switched on. */
void vn_display_writeMem(void);
#endif /* VN_DISPLAY_H */
