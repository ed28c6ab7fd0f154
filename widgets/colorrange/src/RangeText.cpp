#include "RangeText.h"

#include <QStringList>
#include <optional>

namespace zeb::qt::colorrangefinder {

namespace {

void skipRangeTextSpace(const QString& text, qsizetype& position) {
    while (position < text.size() && text[position].isSpace())
        ++position;
}

// An optionally signed decimal integer that an int holds, at `position`;
// moves past it only when one is there.
std::optional<int> readRangeInteger(const QString& text, qsizetype& position) {
    qsizetype end = position;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        ++end;
    const qsizetype digits = end;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    if (end == digits)
        return std::nullopt;
    bool ok = false;
    const int value = QStringView(text).sliced(position, end - position).toInt(&ok);
    if (!ok)
        return std::nullopt;
    position = end;
    return value;
}

} // namespace

QString rangeText(const zeb::core::IntVector& range) {
    QStringList numbers;
    for (int value : range)
        numbers << QString::number(value);
    return '(' + numbers.join(' ') + ')';
}

zeb::core::IntVector readRangeText(const QString& text) {
    zeb::core::IntVector numbers;
    qsizetype position = 0;
    skipRangeTextSpace(text, position);
    if (position == text.size() || text[position] != u'(')
        return numbers;
    ++position;
    for (;;) {
        skipRangeTextSpace(text, position);
        if (position < text.size() && text[position] == u')')
            return numbers;
        const std::optional<int> number = readRangeInteger(text, position);
        if (!number)
            return numbers;
        numbers << *number;
    }
}

} // namespace zeb::qt::colorrangefinder
