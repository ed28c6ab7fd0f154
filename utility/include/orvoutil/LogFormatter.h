#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace orvoutil {

// The sink of progress messages and of the output of external tools. Text is
// streamed in pieces; a message type selects the look of what follows, and '\n'
// ends a message.
class LogFormatter {
public:
    // The numbers are fixed: callers stream them by value.
    enum LogMessageType {
        Plain = 0,
        Bold = 1,
        Green = 2,
        Navy = 3,
        Olive = 4,
        Red = 5,
        Grey = 6,
    };

    LogFormatter() = default;
    LogFormatter(const LogFormatter&) = default;
    LogFormatter& operator=(const LogFormatter&) = default;
    virtual ~LogFormatter() = default;

    virtual void clear() = 0;
    virtual LogFormatter& printHeader(const std::string& header) = 0;
    virtual LogFormatter& operator<<(LogMessageType type) = 0;
    virtual LogFormatter& operator<<(const std::filesystem::path& path) = 0;
    virtual LogFormatter& operator<<(const char* text) = 0;
    virtual LogFormatter& operator<<(const std::string& text) = 0;
    virtual LogFormatter& operator<<(const QString& text) = 0;
    virtual LogFormatter& operator<<(char c) = 0;
};

} // namespace orvoutil
