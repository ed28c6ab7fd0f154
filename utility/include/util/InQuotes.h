#pragma once

#include <string>

namespace util {

// The text between double quotes, as messages name what they are about.
inline std::string inQuotes(const std::string& text) {
    return '"' + text + '"';
}

inline std::string inQuotes(const char* text) {
    return inQuotes(std::string(text));
}

} // namespace util
