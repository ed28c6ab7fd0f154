#pragma once

#include <QString>

namespace zeb::qt::translation {

// Whether the bracket at `position` is a literal one: one backslash before it
// escapes it, two leave it an argument bracket.
inline bool isEscapedBracket(const QString& text, qsizetype position) {
    const QChar backslash(u'\\');
    return position > 0 && text[position - 1] == backslash &&
           !(position >= 2 && text[position - 2] == backslash);
}

} // namespace zeb::qt::translation
