#pragma once

#include <array>
#include <cstdint>

namespace blocks::display {

// A character cell of the display font: five columns, left to right, one byte
// each; bit 0 is the top row, bits 0 to 6 carry the glyph and bit 7 is the
// blank row below it.
using Glyph = std::array<std::uint8_t, 5>;

// The glyph of a Latin-1 character: the printable ASCII characters, the
// no-break space as a space, thirteen further Latin-1 characters, and '_' for
// every other byte. The board runtime's display font holds the same glyphs.
const Glyph& glyphFor(std::uint8_t character);

} // namespace blocks::display
