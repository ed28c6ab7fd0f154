#pragma once

#include <string>

namespace util {

// The C identifier of a text: every byte that is not an ASCII letter or digit
// becomes '_', a leading digit gets '_' in front, the empty text becomes "_".
std::string escapeCIdentifier(const std::string& text);

} // namespace util
