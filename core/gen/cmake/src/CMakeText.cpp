/*
 * Builds a quoted CMake argument in one pass: backslash, quote and dollar get a backslash in
 * front, line breaks become \n or \r, so a$b gives "a\$b".
 */
#include "orvogen/gen/CMakeText.h"

namespace orvogen::gen {

std::string cmakeQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '\\':
        case '"':
        case '$':
            quoted += '\\';
            quoted += c;
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        default:
            quoted += c;
        }
    }
    return quoted + '"';
}

} // namespace orvogen::gen
