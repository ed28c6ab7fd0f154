/*
 * Replaces ${name} and ${name:suffix} references in a text with values from the table, in one pass
 * from left to right. Inserted values are not searched again; a caller that wants nested
 * references resolved repeats the call while it returns true. A slash or backslash as suffix also
 * converts the separators of the inserted value.
 */
#include "util/KeyValue.h"

#include <string>

namespace util {

namespace {

// Turns every `from` separator of the value into `to`, except inside the
// ${...} references the value holds; after an unterminated "${" nothing more
// is converted.
std::string convertSeparators(std::string value, char from, char to) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Converting to '/', a\b${c\d}\e becomes a/b${c\d}/e; the reference stays intact so that a
        // later pass can still look it up.
        if (value.compare(i, 2, "${") == 0) {
            const std::size_t close = value.find('}', i + 2);
            if (close == std::string::npos)
                break;
            i = close;
        } else if (value[i] == from) {
            value[i] = to;
        }
    }
    return value;
}

} // namespace

bool KeyValue::resolveVariables(const std::string& text, std::string* output) const {
    std::string result;
    bool replaced = false;
    std::size_t copied = 0;
    while (true) {
        const std::size_t open = text.find("${", copied);
        if (open == std::string::npos)
            break;
        const std::size_t close = text.find('}', open + 2);
        if (close == std::string::npos)
            break;
        result.append(text, copied, open - copied);
        const std::string inner = text.substr(open + 2, close - open - 2);
        // The last colon splits off the suffix: ${DIR:/} looks up DIR and, if its value is C:\x,
        // inserts C:/x.
        const std::size_t colon = inner.rfind(':');
        const std::string name = inner.substr(0, colon);
        const std::string suffix = colon == std::string::npos ? std::string() : inner.substr(colon + 1);
        std::string value;
        if (resolveVariableName(name, &value)) {
            if (suffix == "/")
                value = convertSeparators(value, '\\', '/');
            else if (suffix == "\\")
                value = convertSeparators(value, '/', '\\');
            result += value;
            replaced = true;
        } else {
            // An unknown name puts the reference back and leaves replaced alone, so a text with
            // only unknown names returns false, which ends repeated passes.
            result += "${" + name + (suffix.empty() ? std::string() : ":" + suffix) + "}";
        }
        copied = close + 1;
    }
    result.append(text, copied, std::string::npos);
    // The text has been read to its end by now, so output may be the same string; it is written
    // even when nothing was replaced.
    if (output)
        *output = result;
    return replaced;
}

bool KeyValue::resolveVariableName(const std::string& name, std::string* value) const {
    const const_iterator found = find(name);
    if (found == end())
        return false;
    *value = found->second.val();
    return true;
}

} // namespace util
