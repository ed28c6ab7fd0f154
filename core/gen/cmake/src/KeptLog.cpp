/*
 * Streamed text is copied by keep() and then handed to the wrapped log, while the last type
 * streamed decides whether the copy also counts as error text.
 */
#include "KeptLog.h"

#include <QString>

namespace orvogen::gen::build {

// Empties the wrapped log only: the kept text, the error text and the current type stay.
void KeptLog::clear() {
    m_log.clear();
}

orvoutil::LogFormatter& KeptLog::printHeader(const std::string& header) {
    m_log.printHeader(header);
    return *this;
}

orvoutil::LogFormatter& KeptLog::operator<<(LogMessageType type) {
    // Holds until the next type: Red, "a", "b" adds ab to the errors.
    m_error = type == Red;
    m_log << type;
    return *this;
}

orvoutil::LogFormatter& KeptLog::operator<<(const std::filesystem::path& path) {
    keep(path.string());
    m_log << path;
    return *this;
}

orvoutil::LogFormatter& KeptLog::operator<<(const char* text) {
    keep(text);
    m_log << text;
    return *this;
}

orvoutil::LogFormatter& KeptLog::operator<<(const std::string& text) {
    keep(text);
    m_log << text;
    return *this;
}

orvoutil::LogFormatter& KeptLog::operator<<(const QString& text) {
    keep(text.toStdString());
    m_log << text;
    return *this;
}

orvoutil::LogFormatter& KeptLog::operator<<(char c) {
    keep(std::string(1, c));
    m_log << c;
    return *this;
}

void KeptLog::keep(const std::string& text) {
    m_text += text;
    if (m_error)
        m_errors += text;
}

} // namespace orvogen::gen::build
