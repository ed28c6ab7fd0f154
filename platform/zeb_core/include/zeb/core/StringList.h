#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zeb::core {

// An ordered list of texts.
class StringList : public std::vector<std::string> {
public:
    using std::vector<std::string>::vector;

    // Appends at the end.
    StringList& operator<<(const std::string& text);

    // One text holding every entry: entries are separated by ';', and a ';' or
    // '\' inside an entry is preceded by '\'. The empty text is the empty list, so
    // a list of one empty entry reads back as the empty list; every other list
    // survives the round trip.
    std::string toString() const;
    static StringList fromString(std::string_view text);
};

// Splits `text` at every `separator`; empty fields are kept, so "a;;b" gives
// three fields and "" gives one empty field.
StringList split(std::string_view text, char separator);

} // namespace zeb::core
