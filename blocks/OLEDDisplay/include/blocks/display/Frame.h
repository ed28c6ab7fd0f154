#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace blocks::display {

// The frame of the board's display: 64 columns by 48 rows of one-bit pixels,
// kept as 6 pages of 8 rows. Pixel (x, y) is bit y % 8 of byte
// (y / 8) * 64 + x; bit 0 is the top row of its page and a set bit is lit.
inline constexpr int displayWidth = 64;
inline constexpr int displayHeight = 48;
inline constexpr int pageCount = displayHeight / 8;
inline constexpr std::size_t frameSize = displayWidth * pageCount;

using Frame = std::span<std::uint8_t, frameSize>;

// The byte of `page` in `column`.
inline std::uint8_t& byteAt(Frame frame, int page, int column) {
    return frame[static_cast<std::size_t>(page * displayWidth + column)];
}

} // namespace blocks::display
