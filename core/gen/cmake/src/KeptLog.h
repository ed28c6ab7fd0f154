#pragma once

#include "orvoutil/LogFormatter.h"

#include <string>

namespace orvogen::gen::build {

// Passes everything on to a log and keeps a copy of the text, and of the
// error text (type Red) apart, so that a failed step can say why in one
// sentence after the tool's own lines.
class KeptLog : public orvoutil::LogFormatter {
public:
    explicit KeptLog(orvoutil::LogFormatter& log) : m_log(log) {}

    // Everything, and the error text alone, as it came.
    const std::string& text() const { return m_text; }
    const std::string& errors() const { return m_errors; }

    void clear() override;
    LogFormatter& printHeader(const std::string& header) override;
    LogFormatter& operator<<(LogMessageType type) override;
    LogFormatter& operator<<(const std::filesystem::path& path) override;
    LogFormatter& operator<<(const char* text) override;
    LogFormatter& operator<<(const std::string& text) override;
    LogFormatter& operator<<(const QString& text) override;
    LogFormatter& operator<<(char c) override;

private:
    void keep(const std::string& text);

    orvoutil::LogFormatter& m_log;
    bool m_error = false;
    std::string m_text;
    std::string m_errors;
};

} // namespace orvogen::gen::build
