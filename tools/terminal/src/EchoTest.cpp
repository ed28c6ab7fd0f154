/*
 * Turns received text into what the terminal shows and answers. A chunk first loses its line
 * ending, and the resulting line is then searched for a prefix with two hexadecimal digits, from
 * which the reply and the log text are built. Both functions are free of state.
 */
#include "lumbrelveskprotocol/EchoTest.h"

#include <QRegularExpression>

namespace lumbrelveskprotocol {

EchoResult echoTest(const QString& line, const QString& prefix) {
    const QRegularExpression pattern(prefix + QStringLiteral("[0-9A-F][0-9A-F]"));
    // The last match wins: the first one found from the end backwards.
    QRegularExpressionMatch match;
    // The anchor lets a match start only at `position`, so stepping down from the end meets the
    // rightmost one first.
    for (qsizetype position = line.size(); position >= 0 && !match.hasMatch(); --position)
        match = pattern.match(line, position, QRegularExpression::NormalMatch,
                              QRegularExpression::AnchorAtOffsetMatchOption);
    EchoResult result;
    if (!match.hasMatch())
        return result;
    result.matched = true;
    const QString matched = match.captured();
    QString digits = matched;
    // The pattern's "." matches any character, but this removal is literal. For "AB1x0=3F" nothing
    // is removed, the conversion fails, and the result is matched without a reply.
    digits.remove(prefix, Qt::CaseSensitive);
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    if (!ok) {
        result.logLine = QStringLiteral("Error converting %1 to number").arg(matched);
        return result;
    }
    const QString reply =
        QStringLiteral("MAB1.0=%1").arg((value + 1) % 63, 2, 16, QLatin1Char('0')).toUpper();
    result.reply = reply;
    result.logLine = QStringLiteral("Echo: ") + prefix + QStringLiteral(" with ") + reply;
    return result;
}

QString receivedLine(const QByteArray& chunk) {
    QString line = QString::fromLatin1(chunk);
    if (line.endsWith(QLatin1Char('\n')))
        line.chop(1);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

} // namespace lumbrelveskprotocol
