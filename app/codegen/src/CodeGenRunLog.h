#pragma once

#include "plugin/upload/LogFormatter.h"

#include <QString>
#include <QStringList>

namespace tolvane::gui::dialog {

// A run's log in the code-generation dialog's view and progress bar, which
// also keeps the error lines (red) written to it, such as a tool's standard
// error, so that a question after a failed step can say why it failed.
class RunLog : public plugin::upload::LogFormatter {
public:
    RunLog(QTextEdit* view, QProgressBar* bar);

    using plugin::upload::LogFormatter::operator<<;
    LogFormatter& operator<<(LogMessageType type) override;
    LogFormatter& operator<<(const char* text) override;
    LogFormatter& operator<<(char c) override;

    // The error lines written since the last call, each once, in their order.
    QStringList takeErrors();

private:
    void keepError();

    bool m_writingError = false;
    QString m_error;
    QStringList m_errors;
};

} // namespace tolvane::gui::dialog
