/*
 * Collects log output in memory so that a test can compare it. Text of every kind is reduced to
 * single characters, and a newline turns the pending characters into one message. The queries see
 * finished lines only, so text without its newline stays invisible to them.
 */
#pragma once

#include "orvoutil/LogFormatter.h"

#include <string>
#include <vector>

namespace cmake_testing {

// Keeps every line streamed into it with the message type in force when its
// newline came.
class RecordingLog : public orvoutil::LogFormatter {
public:
    struct Message {
        int type;
        std::string text;
        bool operator==(const Message&) const = default;
    };

    // Drops finished messages only; a begun line and the current type carry over.
    void clear() override { m_messages.clear(); }
    LogFormatter& printHeader(const std::string& header) override { return *this << header << '\n'; }
    LogFormatter& operator<<(LogMessageType type) override {
        m_type = type;
        return *this;
    }
    LogFormatter& operator<<(const std::filesystem::path& path) override { return *this << path.string(); }
    // The conversion selects the std::string overload; passing the pointer on would call this
    // function again without end.
    LogFormatter& operator<<(const char* text) override { return *this << std::string(text); }
    LogFormatter& operator<<(const std::string& text) override {
        for (const char c : text)
            *this << c;
        return *this;
    }
    LogFormatter& operator<<(const QString& text) override { return *this << text.toStdString(); }
    LogFormatter& operator<<(char c) override {
        if (c != '\n') {
            m_pending += c;
            return *this;
        }
        // A type streamed between a line's text and its newline applies to the whole line. A
        // newline alone records an empty message.
        m_messages.push_back({m_type, m_pending});
        m_pending.clear();
        return *this;
    }

    const std::vector<Message>& messages() const { return m_messages; }
    bool holds(const Message& message) const {
        for (const Message& held : m_messages)
            if (held == message)
                return true;
        return false;
    }
    // The lines from the first that is the message on.
    std::vector<Message> from(const Message& first) const {
        for (auto at = m_messages.begin(); at != m_messages.end(); ++at)
            if (*at == first)
                return std::vector<Message>(at, m_messages.end());
        // No match gives an empty list, not an error.
        return {};
    }
    std::string all() const {
        std::string text;
        for (const Message& message : m_messages)
            text += std::to_string(message.type) + ": " + message.text + "\n";
        return text;
    }

private:
    int m_type = Plain;
    std::string m_pending;
    std::vector<Message> m_messages;
};

} // namespace cmake_testing
