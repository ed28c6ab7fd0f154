#pragma once

// A log that keeps the text streamed into it, for the message of a failed
// build runner's step, where no log window shows the runner's report.

#include "orvoutil/LogFormatter.h"

#include <QString>
#include <filesystem>
#include <string>

namespace orvoutil {

class TextLog : public orvoutil::LogFormatter {
public:
    void clear() override { m_text.clear(); }
    LogFormatter& printHeader(const std::string& header) override { return *this << header << '\n'; }
    LogFormatter& operator<<(LogMessageType) override { return *this; }
    LogFormatter& operator<<(const std::filesystem::path& path) override { return *this << path.string(); }
    LogFormatter& operator<<(const char* text) override { return *this << std::string(text); }
    LogFormatter& operator<<(const std::string& text) override {
        m_text += text;
        return *this;
    }
    LogFormatter& operator<<(const QString& text) override { return *this << text.toStdString(); }
    LogFormatter& operator<<(char c) override {
        m_text += c;
        return *this;
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace orvoutil
