/*
 * Writes styled log lines into a text view and can follow a tool's percentage on a progress bar.
 * Streamed text only collects in m_pending; a change of message type flushes it in the look that
 * was valid so far and then applies the new look. A newline character counts as a change to Plain,
 * so it ends the paragraph and the style together. Without a view nothing is displayed.
 */
#include "plugin/upload/LogFormatter.h"

#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

namespace plugin::upload {

LogFormatter::LogFormatter(QTextEdit* view, const std::string& header)
    : LogFormatter(view, nullptr, header) {}

LogFormatter::LogFormatter(QTextEdit* view, QProgressBar* bar, const std::string& header)
    : m_view(view), m_bar(bar) {
    printHeader(header);
}

// The newline flushes text still pending after the last type change, which would otherwise not be
// shown. The view therefore has to outlive the formatter.
LogFormatter::~LogFormatter() {
    *this << '\n';
}

void LogFormatter::clear() {
    if (m_view) {
        m_view->setTextCursor(QTextCursor(m_view->document()));
        m_view->clear();
        m_view->setTextColor(m_baseColor);
        m_view->setCurrentFont(m_baseFont);
    }
    *this << Plain;
}

LogFormatter& LogFormatter::printHeader(const std::string& header) {
    if (!m_view) {
        return *this;
    }
    // The single space is needed because flush() ignores empty text. It produces the separating
    // line before a header, or stands in for an empty one.
    if (!m_view->document()->isEmpty() || header.empty()) {
        *this << Plain << " " << '\n';
    }
    if (!header.empty()) {
        *this << Bold << "========== " << header << " ==========" << '\n';
    }
    return *this;
}

LogFormatter& LogFormatter::operator<<(LogMessageType type) {
    if (!m_view) {
        return *this;
    }
    // Must come before the type changes: the pending text still belongs to the old look.
    flush();
    m_type = type;
    applyLook();
    return *this;
}

void LogFormatter::applyLook() {
    // Starts from the base look each time, so a colour or bold font from the previous type does
    // not carry over. Types without a case, such as Plain, keep just this. Callers make sure that
    // the view exists.
    m_view->setTextColor(m_baseColor);
    m_view->setCurrentFont(m_baseFont);
    switch (m_type) {
    case Bold: {
        QFont bold = m_baseFont;
        bold.setWeight(QFont::Bold);
        m_view->setCurrentFont(bold);
        break;
    }
    case Green:
        m_view->setTextColor(QColor(0, 128, 0));
        break;
    case Navy:
        m_view->setTextColor(QColor(0, 0, 128));
        break;
    case Olive:
        m_view->setTextColor(QColor(128, 128, 0));
        break;
    case Red:
        m_view->setTextColor(QColor(192, 0, 0));
        break;
    case Grey:
        m_view->setTextColor(QColor(128, 128, 128));
        break;
    default:
        break;
    }
}

LogFormatter& LogFormatter::operator<<(const std::filesystem::path& path) {
    // Goes through a string because the standard stream output of a path would add quotes.
    return *this << path.string();
}

LogFormatter& LogFormatter::operator<<(const char* text) {
    m_pending += text;
    return *this;
}

LogFormatter& LogFormatter::operator<<(const std::string& text) {
    return *this << text.c_str();
}

LogFormatter& LogFormatter::operator<<(const QString& text) {
    return *this << text.toStdString();
}

LogFormatter& LogFormatter::operator<<(char c) {
    // Two newline characters in a row do not give a blank line, as the second finds nothing
    // pending.
    if (c == '\n') {
        return *this << Plain;
    }
    m_pending += c;
    return *this;
}

void LogFormatter::flush() {
    if (!m_view || m_pending.empty()) {
        return;
    }
    QString pending = QString::fromStdString(m_pending);
    m_pending.clear();
    // Each complete line becomes its own paragraph, and trimming removes the carriage return of a
    // CRLF ending. "a\r\nb" gives "a" here and leaves "b" for the code below.
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
        appendParagraph(pending.left(end).trimmed());
        pending.remove(0, end + 1);
    }
    if (m_bar) {
        // Tools rewrite their status line after carriage returns: the last
        // percentage is the current one.
        static const QRegularExpression progress(QStringLiteral("Progress: \\d+%"));
        QRegularExpressionMatch match;
        // Searches backwards from the end of the last line. "Progress: 10%\rProgress: 45%" sets
        // the bar to 45.
        if (pending.lastIndexOf(progress, -1, &match) >= 0) {
            bool ok = false;
            const int value =
                match.captured(0).remove(QStringLiteral("Progress: ")).remove(QLatin1Char('%')).toInt(&ok);
            if (ok) {
                m_bar->setValue(value);
            }
        }
    }
    appendParagraph(pending);
    // Paints at once, so the text appears even while the caller keeps the event loop from running.
    m_view->repaint();
}

// Like QTextEdit::append, but always as plain text: tool output that happens to
// look like HTML is shown as written.
void LogFormatter::appendParagraph(const QString& text) {
    QScrollBar* scrollBar = m_view->verticalScrollBar();
    // Has to be determined before the insertion, which can raise the scroll bar's maximum. A
    // reader who has scrolled up is then left where they are.
    const bool atBottom =
        m_view->isReadOnly() ? scrollBar->value() >= scrollBar->maximum() : m_view->textCursor().atEnd();
    QTextCursor end(m_view->document());
    end.movePosition(QTextCursor::End);
    const QTextCharFormat format = m_view->currentCharFormat();
    // An empty document already has one block. Starting another would leave a blank line at the
    // top.
    if (!m_view->document()->isEmpty()) {
        end.insertBlock(m_view->textCursor().blockFormat(), format);
    }
    end.insertText(text, format);
    if (atBottom) {
        scrollBar->setValue(scrollBar->maximum());
    }
}

} // namespace plugin::upload
