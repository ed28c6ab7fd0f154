/*
 * Gives text the form of a C identifier by replacing each byte that is no ASCII letter or digit
 * with an underscore.
 */
#include "util/CIdentifier.h"

namespace util {

namespace {

bool isAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

std::string escapeCIdentifier(const std::string& text) {
    if (text.empty())
        return "_";
    // An identifier cannot start with a digit: "3-way" becomes "_3_way".
    const bool leadingDigit = text.front() >= '0' && text.front() <= '9';
    std::string result(leadingDigit ? 1 : 0, '_');
    result += text;
    for (char& c : result) {
        if (!isAsciiLetterOrDigit(static_cast<unsigned char>(c)))
            c = '_';
    }
    return result;
}

} // namespace util
