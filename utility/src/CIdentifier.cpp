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
    std::string result;
    result.reserve(text.size() + 1);
    for (char c : text)
        result += isAsciiLetterOrDigit(static_cast<unsigned char>(c)) ? c : '_';
    if (result.front() >= '0' && result.front() <= '9')
        result.insert(result.begin(), '_');
    return result;
}

} // namespace util
