#pragma once

#include <string>

namespace orvogen::gen {

// The text as one quoted CMake argument whose value is the text itself: the
// characters CMake gives a meaning inside quotes (backslash, double quote,
// variable references) and line breaks are escaped, so a directory name can
// neither end the argument nor refer to a variable.
std::string cmakeQuoted(const std::string& text);

} // namespace orvogen::gen
