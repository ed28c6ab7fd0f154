#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace zeb::core {

// The core library's line log. Each thread builds its own line with stream
// insertion; a newline streamed as a single character completes the line and
// hands it to the log's receiver.
class Log {
public:
    // A label written into the line, such as the kind of a message.
    struct LogMessageAtType {
        std::string label;
    };
    using Receiver = std::function<void(const std::string& line)>;

    static Log& singleton();
    void init();
    void done();

    ~Log();

    // This log's receiver of completed lines; an empty function drops them.
    void setReceiver(Receiver receiver);

    Log& operator<<(char c);
    Log& operator<<(const char* text);
    Log& operator<<(const std::string& text);
    Log& operator<<(int value);
    Log& operator<<(unsigned int value);
    Log& operator<<(long value);
    Log& operator<<(unsigned long value);
    Log& operator<<(double value);
    Log& operator<<(LogMessageAtType& type);

protected:
    Log();

    // The operating system's id of the calling thread.
    static unsigned long currentThreadId();
    void append(const std::string& text);

    // Guards the line table; recursive so that derived logs can hold it while
    // calling these operators.
    std::recursive_mutex m_mutex;
    // Each thread's unfinished line.
    std::map<unsigned long, std::string> m_lines;

private:
    Receiver m_receiver;
};

} // namespace zeb::core
