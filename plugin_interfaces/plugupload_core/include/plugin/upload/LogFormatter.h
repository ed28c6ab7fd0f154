#pragma once

#include "orvoutil/LogFormatter.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

class QProgressBar;
class QTextEdit;

namespace plugin::upload {

// Shows progress messages and tool output in a text view, coloured by message
// type, and drives a progress bar from "Progress: N%" in the output. Streamed
// text is pending until a newline, a message type or the destructor writes it.
// Used in the thread that owns the view. Defined in plugupload, beside the
// widgets it writes to; uploaders reach it through its base's operations.
class LogFormatter : public orvoutil::LogFormatter {
public:
    // Both write `header` (see printHeader). The view and the bar are not owned;
    // without a view nothing is shown.
    LogFormatter(QTextEdit* view, const std::string& header);
    LogFormatter(QTextEdit* view, QProgressBar* bar, const std::string& header);
    LogFormatter(const LogFormatter&) = default;
    LogFormatter& operator=(const LogFormatter&) = default;
    // Writes what is pending.
    ~LogFormatter() override;

    void clear() override;
    // A separator paragraph when the view holds text (or the header is empty),
    // then the header as a bold line.
    LogFormatter& printHeader(const std::string& header) override;
    LogFormatter& operator<<(LogMessageType type) override;
    LogFormatter& operator<<(const std::filesystem::path& path) override;
    LogFormatter& operator<<(const char* text) override;
    LogFormatter& operator<<(const std::string& text) override;
    LogFormatter& operator<<(const QString& text) override;
    LogFormatter& operator<<(char c) override;

protected:
    // Writes the pending text: every line trimmed, the rest after the last
    // newline as it stands.
    void flush();

private:
    void applyLook();
    void appendParagraph(const QString& text);

    QTextEdit* m_view;
    QProgressBar* m_bar;
    int m_type = Plain;
    QColor m_baseColor = QColor(0, 0, 0);
    QFont m_baseFont;
    // UTF-8 bytes: a character may arrive a byte at a time.
    std::string m_pending;
};

} // namespace plugin::upload
