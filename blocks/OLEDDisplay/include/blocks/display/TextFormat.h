#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace blocks::display {

// The longest text the text writer draws.
inline constexpr std::size_t maximumTextLength = 255;

// The text writer's text: `format` with its integer directives replaced as
// printf would replace them, the values taken in order. A directive is "%%" or
// '%', any of the flags "-+ #0", a width and a precision in digits, and one of
// the conversions "diuxXoc"; each takes the next value, as an int. Anything
// else after a '%' is no directive the writer knows, and so is an integer
// directive when no value is left: such text is drawn as it stands. The result
// is cut to `maximumTextLength` characters.
std::string formatText(std::string_view format, std::span<const std::int32_t> values);

} // namespace blocks::display
