/*
 * Colours one line at a time in two passes. The constructor builds an ordered list of patterns;
 * highlightBlock paints their matches in that order, then paints block comments over the result.
 * The block state, 1 for a line that ends inside an open comment and 0 otherwise, carries the
 * comment on to the next line.
 */
#include "tolvane/gui/Highlighter.h"

#include <QFont>

namespace tolvane::gui {

namespace {

QTextCharFormat coloured(Qt::GlobalColor colour, bool bold = false, bool italic = false) {
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    return format;
}

} // namespace

Highlighter::Highlighter(QTextDocument* document)
    : QSyntaxHighlighter(document), m_commentStart(QStringLiteral("/\\*")),
      m_commentEnd(QStringLiteral("\\*/")), m_multiLineCommentFormat(coloured(Qt::blue)) {
    const QTextCharFormat keyword = coloured(Qt::darkBlue, true);
    // The word boundaries keep int from matching inside printf.
    for (const char* word :
         {"char",    "class",    "const",     "double",   "enum",    "explicit",  "friend",  "inline",
          "int",     "long",     "namespace", "operator", "private", "protected", "public",  "short",
          "signals", "signed",   "slots",     "static",   "struct",  "template",  "typedef", "typename",
          "union",   "unsigned", "virtual",   "void",     "volatile"})
        m_rules.push_back({QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(word))), keyword});
    m_rules.push_back({QRegularExpression(QStringLiteral("//[^\n]*")), coloured(Qt::blue)});
    m_rules.push_back({QRegularExpression(QStringLiteral("\\b[0-9]+\\b")), coloured(Qt::red)});
    // Must follow the integer rule: 3.25 is first painted red as 3 and 25, then magenta as a
    // whole.
    m_rules.push_back({QRegularExpression(QStringLiteral("\\b[0-9]+\\.[0-9]*")), coloured(Qt::magenta)});
    m_rules.push_back({QRegularExpression(QStringLiteral("\".*\"")), coloured(Qt::darkGreen)});
    m_rules.push_back(
        {QRegularExpression(QStringLiteral("\\b[A-Za-z0-9_]+(?=\\()")), coloured(Qt::blue, false, true)});
    // Generated code is mostly preprocessor lines and calls: the directive
    // itself stands out.
    m_rules.push_back({QRegularExpression(QStringLiteral("^\\s*#\\s*[a-z]+")), coloured(Qt::darkMagenta)});
}

void Highlighter::highlightBlock(const QString& text) {
    for (const Rule& rule : m_rules) {
        for (auto matches = rule.pattern.globalMatch(text); matches.hasNext();) {
            const auto match = matches.next();
            setFormat(match.capturedStart(), match.capturedLength(), rule.format);
        }
    }
    // Clears a 1 left from an earlier pass, so that closing a comment also recolours the lines
    // after it.
    setCurrentBlockState(0);
    qsizetype start = 0;
    // After an open comment the line starts inside it, so start stays 0 and no opening mark is
    // looked for.
    if (previousBlockState() != 1)
        start = text.indexOf(m_commentStart);
    while (start >= 0) {
        const auto end = m_commentEnd.match(text, start);
        qsizetype length = 0;
        if (!end.hasMatch()) {
            setCurrentBlockState(1);
            length = text.size() - start;
        } else {
            length = end.capturedEnd() - start;
        }
        setFormat(start, length, m_multiLineCommentFormat);
        // An unclosed comment reaches the line's end, so this finds nothing and the loop stops.
        start = text.indexOf(m_commentStart, start + length);
    }
}

} // namespace tolvane::gui
