#pragma once

#include <functional>
#include <map>
#include <string>
#include <xercesc/util/XercesDefs.hpp>
#include <zeb/core/Log.h>

XERCES_CPP_NAMESPACE_BEGIN
class DOMNode;
XERCES_CPP_NAMESPACE_END

namespace orvoutil {

// The process-wide diagnostic log. A line is one chain of insertions: a
// verbosity first, then the message, then '\n' streamed as a single
// character, which hands the line to every receiver whose filter admits it.
class Log : public zeb::core::Log {
public:
    enum class LogMessageVerbosity : unsigned char {
        Debug = 0,
        Verbose = 1,
        Note = 2,
        Warning = 3,
        Error = 4,
        Severe = 5,
        Always = 255,
    };
    struct LogMessageVerbosityDescriptor {
        LogMessageVerbosity verbosity;
    };
    using Receiver = std::function<void(LogMessageVerbosity verbosity, const std::string& line)>;
    struct LogMessageReceiverDescriptor {
        Receiver receiver;
        LogMessageVerbosity filterLevel;
    };
    // Where in an XML document a message belongs.
    struct LogMessageFileDescriptor {
        std::string file;
        std::string element;
    };

    static constexpr LogMessageVerbosityDescriptor Debug{LogMessageVerbosity::Debug};
    static constexpr LogMessageVerbosityDescriptor Verbose{LogMessageVerbosity::Verbose};
    static constexpr LogMessageVerbosityDescriptor Note{LogMessageVerbosity::Note};
    static constexpr LogMessageVerbosityDescriptor Warning{LogMessageVerbosity::Warning};
    static constexpr LogMessageVerbosityDescriptor Error{LogMessageVerbosity::Error};
    static constexpr LogMessageVerbosityDescriptor Severe{LogMessageVerbosity::Severe};
    static constexpr LogMessageVerbosityDescriptor Always{LogMessageVerbosity::Always};

    static Log& singleton();
    virtual ~Log();

    void init();
    void done();

    Log& operator<<(int value);
    Log& operator<<(unsigned int value);
    Log& operator<<(long value);
    Log& operator<<(unsigned long value);
    Log& operator<<(double value);
    Log& operator<<(const std::string& text);
    Log& operator<<(const char* text);
    Log& operator<<(LogMessageAtType& type);
    // The first verbosity of a line writes its prefix; a later one only
    // changes the line's verbosity.
    Log& operator<<(LogMessageVerbosityDescriptor descriptor);
    Log& operator<<(LogMessageFileDescriptor descriptor);
    // A newline ends the calling thread's line and dispatches it.
    Log& operator<<(char c);

    // Receivers run in the writing thread under the log's mutex: they must not
    // block, write to the log or change the receivers.
    static unsigned int registerReceiver(Receiver receiver, LogMessageVerbosity filterLevel);
    static void unregisterReceiver(unsigned int id);
    static bool getFilterLevel(unsigned int id, LogMessageVerbosity* level);
    static void setFilterLevel(unsigned int id, LogMessageVerbosity level);
    // The name must live until the process ends; thread id 0 is the caller.
    static void registerThread(const char* name, unsigned long threadId);

    // The document URI and the element path ("root -> child -> node") of a node.
    static LogMessageFileDescriptor logFile(const xercesc::DOMNode* node);

private:
    Log();

    // Each writing thread's verbosity for its current line.
    std::map<unsigned long, LogMessageVerbosity> m_verbosities;
    // In registration order, since ids only grow.
    std::map<unsigned int, LogMessageReceiverDescriptor> m_receivers;
    unsigned int m_idCounter = 1;
    std::map<unsigned long, const char*> m_threadNames;
};

} // namespace orvoutil
