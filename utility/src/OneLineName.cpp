#include "util/OneLineName.h"

namespace util {

QString oneLineName(const QString& text) {
    QString name;
    name.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character == QLatin1Char('\r') && at + 1 < text.size() && text[at + 1] == QLatin1Char('\n'))
            continue;
        const bool breaks = character.category() == QChar::Other_Control ||
                            character == QChar::LineSeparator || character == QChar::ParagraphSeparator;
        name.append(breaks ? QChar(QLatin1Char(' ')) : character);
    }
    return name;
}

} // namespace util
