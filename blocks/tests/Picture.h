#pragma once

// Frames of the board's display drawn as text, so that a test states the pixels
// it expects as a picture and a failure shows both pictures.

#include "zeb/core/memory/ByteArray.h"

#include <string>
#include <vector>

namespace blocks::test {

// 48 rows of 64 characters, top row first: '#' for a lit pixel, '.' for a dark one.
using Picture = std::vector<std::string>;

// The picture of the first 384 bytes of a frame; a test failure and a dark
// picture for a shorter one.
Picture pictureOf(const zeb::core::memory::ByteArray& frame);

// The frame of a picture.
zeb::core::memory::ByteArray frameOf(const Picture& picture);

// An all dark, or all lit, picture.
Picture dark();
Picture lit();

// `picture` with `drawing` (rows of '#' and '.') in place of what it covers,
// its top left corner at (x, y); what lies off the display is left out.
Picture with(Picture picture, int x, int y, const std::vector<std::string>& drawing);

// A dark picture with `drawing` at (x, y).
Picture drawnAt(int x, int y, const std::vector<std::string>& drawing);

} // namespace blocks::test
