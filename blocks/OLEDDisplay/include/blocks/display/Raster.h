#pragma once

#include "blocks/display/Frame.h"

#include <cstdint>

// The raster primitives the display blocks draw with. They work on the bytes of
// one frame only. Coordinates are 8-bit as on the board: sums wrap modulo 256,
// and whatever lands off the display is clipped.
namespace blocks::display {

// Lights the pixel (colour true) or darkens it; nothing off the display.
void setPixel(std::uint8_t x, std::uint8_t y, bool colour, Frame frame);

// Both end points included. A line stops where it leaves the display in its
// direction of travel; one that starts off the display is followed until it
// enters.
void drawLine(std::int8_t x0, std::int8_t y0, std::int8_t x1, std::int8_t y1, bool colour, Frame frame);

// Filled, or a one-pixel outline, clipped to the display.
void drawRect(std::int8_t left, std::int8_t top, std::uint8_t width, std::uint8_t height, bool colour,
              bool fill, Frame frame);

// Where a circle point lies relative to its centre.
struct Offset {
    std::int8_t x;
    std::int8_t y;
};

// A midpoint circle of `radius` (read as signed, so 128 and more draw no
// circle). The outline runs from the offset `start` to the offset `end` in the
// direction of growing angle (clockwise on the display); a start of (0, 0) is
// the whole circle. `fill` draws a whole disc and ignores the offsets.
void drawCircle(std::int8_t x, std::int8_t y, std::int8_t radius, Offset start, Offset end, bool fill,
                bool colour, Frame frame);

// Whether the circle point at offset `point` lies on the arc from `start` to
// `end`; only the half planes and the vertical offsets are compared.
bool arcContains(Offset point, Offset start, Offset end);

// The nearest integer, halves away from zero.
float roundHalfAway(float value);

// The angle in radians wrapped into [0, 2 pi).
float wrapAngle(float angle);

// The offset of the circle point at `degrees` (clockwise from the direction of
// growing x) on a circle of `radius`: the end point of a circle segment.
Offset segmentEnd(float degrees, std::uint8_t radius);

} // namespace blocks::display
