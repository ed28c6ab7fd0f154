#include "CodeGenRunLog.h"

namespace tolvane::gui::dialog {

RunLog::RunLog(QTextEdit* view, QProgressBar* bar) : plugin::upload::LogFormatter(view, bar, std::string()) {}

// A message type ends the text before it: an error's text is kept then.
RunLog::LogFormatter& RunLog::operator<<(LogMessageType type) {
    keepError();
    m_writingError = type == Red;
    return plugin::upload::LogFormatter::operator<<(type);
}

RunLog::LogFormatter& RunLog::operator<<(const char* text) {
    if (m_writingError)
        m_error += QString::fromUtf8(text);
    return plugin::upload::LogFormatter::operator<<(text);
}

RunLog::LogFormatter& RunLog::operator<<(char c) {
    if (m_writingError && c != '\n')
        m_error += QLatin1Char(c);
    return plugin::upload::LogFormatter::operator<<(c);
}

QStringList RunLog::takeErrors() {
    keepError();
    QStringList errors;
    errors.swap(m_errors);
    return errors;
}

void RunLog::keepError() {
    for (const QString& line : m_error.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !m_errors.contains(trimmed))
            m_errors << trimmed;
    }
    m_error.clear();
}

} // namespace tolvane::gui::dialog
