#include "blocks/display/Text.h"

#include "blocks/display/Font.h"

namespace blocks::display {

void printChar(std::uint8_t character, std::uint8_t column, std::uint8_t row, bool inverse, Frame frame) {
    if (row >= displayHeight)
        return;
    const Glyph& glyph = glyphFor(character);
    const int page = row / 8;
    const int shift = row % 8;
    // The rows of the page below the cell that the upper page keeps.
    const int kept = (1 << shift) - 1;
    for (int index = 0; index < static_cast<int>(glyph.size()) && column + index < displayWidth; ++index) {
        const int cell = inverse ? static_cast<std::uint8_t>(~glyph[static_cast<std::size_t>(index)])
                                 : glyph[static_cast<std::size_t>(index)];
        std::uint8_t& upper = byteAt(frame, page, column + index);
        upper = static_cast<std::uint8_t>((upper & kept) | (cell << shift));
        if (shift > 0 && page + 1 < pageCount) {
            std::uint8_t& lower = byteAt(frame, page + 1, column + index);
            lower = static_cast<std::uint8_t>((lower & ~kept) | (cell >> (8 - shift)));
        }
    }
}

void printString(std::string_view text, std::uint8_t x, std::uint8_t y, bool inverse, std::uint8_t spacing,
                 Frame frame) {
    if (x >= displayWidth)
        return;
    std::uint8_t column = x;
    std::uint8_t row = y;
    for (const char byte : text) {
        const auto character = static_cast<std::uint8_t>(byte);
        if (character == 0)
            return;
        if (character == '\r')
            continue;
        if (character == '\n') {
            row = static_cast<std::uint8_t>(row + spacing + 7);
            column = x;
            continue;
        }
        printChar(character, column, row, inverse, frame);
        column = static_cast<std::uint8_t>(column + spacing + 5);
    }
}

} // namespace blocks::display
