/*
 * Gathers streamed text into one unfinished line per thread and hands each finished line to the
 * receiver. The insertion operators add to the calling thread's entry in m_lines, so threads do
 * not mix their text. A newline character ends the line. m_mutex guards both the lines and the
 * receiver.
 */
#include "zeb/core/Log.h"

#include <pthread.h>

#include "TextForm.h"

namespace zeb::core {

Log& Log::singleton() {
    static Log instance;
    return instance;
}

Log::Log() = default;
Log::~Log() = default;

void Log::init() {}

// Drops the unfinished lines of all threads; the receiver stays set.
void Log::done() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

void Log::setReceiver(Receiver receiver) {
    std::lock_guard lock(m_mutex);
    m_receiver = std::move(receiver);
}

unsigned long Log::currentThreadId() { return static_cast<unsigned long>(pthread_self()); }

void Log::append(const std::string& text) {
    std::lock_guard lock(m_mutex);
    // A newline inside the text is stored like any other character, since only the char operator
    // ends a line.
    m_lines[currentThreadId()] += text;
}

Log& Log::operator<<(char c) {
    std::lock_guard lock(m_mutex);
    if (c != '\n') {
        m_lines[currentThreadId()] += c;
        return *this;
    }
    // The entry is removed even when no receiver is set. A newline with no text before it delivers
    // an empty string.
    auto node = m_lines.extract(currentThreadId());
    if (m_receiver)
        m_receiver(node ? node.mapped() : std::string());
    return *this;
}

Log& Log::operator<<(const char* text) {
    append(text ? text : "");
    return *this;
}

Log& Log::operator<<(const std::string& text) {
    append(text);
    return *this;
}

Log& Log::operator<<(int value) {
    append(std::to_string(value));
    return *this;
}

Log& Log::operator<<(unsigned int value) {
    append(std::to_string(value));
    return *this;
}

Log& Log::operator<<(long value) {
    append(std::to_string(value));
    return *this;
}

Log& Log::operator<<(unsigned long value) {
    append(std::to_string(value));
    return *this;
}

Log& Log::operator<<(double value) {
    append(variant::text::formatReal(value));
    return *this;
}

Log& Log::operator<<(LogMessageAtType& type) {
    append(type.label);
    return *this;
}

} // namespace zeb::core
