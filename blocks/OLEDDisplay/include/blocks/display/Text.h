#pragma once

#include "blocks/display/Frame.h"

#include <cstdint>
#include <string_view>

namespace blocks::display {

// Draws the glyph of `character` into the cell of 5 columns by 8 rows whose top
// left corner is (column, row): glyph pixels lit and the rest of the cell dark,
// or the other way round when `inverse`. The cell is cut at the display's edges.
void printChar(std::uint8_t character, std::uint8_t column, std::uint8_t row, bool inverse, Frame frame);

// Draws `text` up to its first zero byte, starting at (x, y), each character
// `spacing` + 5 columns after the one before; a line feed goes back to column
// x, `spacing` + 7 rows lower, and a carriage return is skipped. Positions wrap
// modulo 256; nothing is drawn when x is off the display.
void printString(std::string_view text, std::uint8_t x, std::uint8_t y, bool inverse, std::uint8_t spacing,
                 Frame frame);

} // namespace blocks::display
