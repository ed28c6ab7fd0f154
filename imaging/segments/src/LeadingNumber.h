#pragma once

// The leading numbers of the fields of stored segment texts.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zeb::cv {

// The text's leading decimal integer after white space and an optional sign, as
// C's atoi reads it: 0 without one. A number beyond 64 bits keeps its low bits.
std::int64_t leadingInteger(std::string_view text);

// The text's leading unsigned decimal number after white space; nothing when the
// text does not start with digits or the number exceeds 32 bits.
std::optional<std::uint32_t> leadingUnsigned32(std::string_view text);

} // namespace zeb::cv
