#pragma once

#include "zeb/core/variant/Variant.h"

#include <string>
#include <string_view>

namespace orvogen::gen {

// Values become C text only through these functions, so that no text of a
// project (a string value, a name, a NaN) is ever pasted into generated code
// as code. Each throws util::Exception for a value C cannot hold as a
// constant: an empty value, a byte array that is not empty, a NaN or an
// infinity. An empty byte array is the null pointer.

// The value as a C constant of its own type: bool as 1 or 0, integers in
// decimal with the suffix their width needs (u, LL, ULL; the most negative
// values as an expression), floats in the shortest text that reads back to
// the same bits with a fraction or exponent (and f for float), strings as a
// string literal in which quotes, backslashes, control and non-ASCII bytes
// are escaped.
std::string cLiteral(const zeb::core::variant::Variant& value);

// The value converted to the named value type ("int16", "float", ...) first;
// an empty value, and a conversion that is refused or saturates, throw.
std::string cLiteral(const zeb::core::variant::Variant& value, std::string_view typeName);

// A C string literal holding `text` byte for byte.
std::string cStringLiteral(std::string_view text);

} // namespace orvogen::gen
