/*
 * Turns a list of strings into one text and back. toString joins the items with ';' and puts a
 * backslash before a ';' or backslash inside an item; fromString undoes this, so both must keep to
 * the same two characters. split is the plain cut at a chosen separator, with no escapes.
 */
#include "zeb/core/StringList.h"

namespace zeb::core {

namespace {
constexpr char kSeparator = ';';
constexpr char kEscape = '\\';
} // namespace

StringList& StringList::operator<<(const std::string& text) {
    push_back(text);
    return *this;
}

std::string StringList::toString() const {
    std::string result;
    for (std::size_t i = 0; i < size(); ++i) {
        if (i > 0)
            result += kSeparator;
        for (char c : (*this)[i]) {
            if (c == kSeparator || c == kEscape)
                result += kEscape;
            result += c;
        }
    }
    return result;
}

StringList StringList::fromString(std::string_view text) {
    StringList result;
    if (text.empty())
        return result;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash makes the next character literal, so a\;b is the single item a;b. As the
        // last character it stands for itself.
        if (c == kEscape && i + 1 < text.size()) {
            current += text[++i];
        } else if (c == kSeparator) {
            result.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    result.push_back(std::move(current));
    return result;
}

StringList split(std::string_view text, char separator) {
    StringList fields;
    std::size_t begin = 0;
    for (;;) {
        std::size_t end = text.find(separator, begin);
        // What follows the last separator is a field too, even when empty: "a,,b," cut at ','
        // gives a, empty, b, empty.
        if (end == std::string_view::npos) {
            fields.emplace_back(text.substr(begin));
            return fields;
        }
        fields.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

} // namespace zeb::core
