#pragma once

#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::sdf::overlay {

// A number as image maps and overlay specifications write it: leading blanks,
// an optional sign and digits up to the first other character; text without
// a number reads as 0, a number beyond int saturates.
int decimalPrefix(std::string_view text);

// Whether `text` is enclosed in `open` and `close` (at least both characters).
bool enclosedIn(std::string_view text, char open, char close);

// "(left,top,width,height)"; nothing for fewer than three commas.
std::optional<QRect> parseCoordinates(std::string_view text);

// Where a corner destination ("[lt]", "[rb]", ...) puts an overlay of `size`
// on a base of `baseSize`; nothing for another letter in either place.
std::optional<QRect> cornerDestination(std::string_view text, QSize size, QSize baseSize);

} // namespace tolvane::sdf::overlay
