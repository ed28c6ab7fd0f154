/*
 * Collects log lines per thread and hands each finished line to the registered receivers. Text
 * goes through the base class; a verbosity given on the way is remembered for the calling thread,
 * and a '\n' char delivers the line with that verbosity and clears the thread's state. The
 * registration methods work on the singleton, and m_mutex guards the receivers they change.
 */
#include "orvoutil/Log.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "util/CharString.h"

namespace orvoutil {

namespace {

const char* prefixOf(Log::LogMessageVerbosity verbosity) {
    switch (verbosity) {
    case Log::LogMessageVerbosity::Debug:
        return "Debug: ";
    case Log::LogMessageVerbosity::Note:
        return "Note: ";
    case Log::LogMessageVerbosity::Warning:
        return "Warning: ";
    case Log::LogMessageVerbosity::Error:
        return "Error: ";
    case Log::LogMessageVerbosity::Severe:
        return "Severe: ";
    default:
        return "";
    }
}

// A null result from the conversion becomes an empty string, since std::string must not be built
// from a null pointer.
std::string textOf(const XMLCh* text) {
    const util::CharString bytes(text);
    const char* data = bytes;
    return data ? std::string(data) : std::string();
}

} // namespace

Log& Log::singleton() {
    static Log instance;
    return instance;
}

Log::Log() = default;

Log::~Log() { m_verbosities.clear(); }

void Log::init() {}

void Log::done() {}

// Returning this class rather than the base keeps a chain on the overloads here, which track
// verbosity and line ends; the same holds for the overloads below.
Log& Log::operator<<(int value) {
    zeb::core::Log::operator<<(value);
    return *this;
}

Log& Log::operator<<(unsigned int value) {
    zeb::core::Log::operator<<(value);
    return *this;
}

Log& Log::operator<<(long value) {
    zeb::core::Log::operator<<(value);
    return *this;
}

Log& Log::operator<<(unsigned long value) {
    zeb::core::Log::operator<<(value);
    return *this;
}

Log& Log::operator<<(double value) {
    zeb::core::Log::operator<<(value);
    return *this;
}

Log& Log::operator<<(const std::string& text) {
    zeb::core::Log::operator<<(text);
    return *this;
}

// This only forwards, while delivery to the receivers sits in the char overload, so end a line
// with the char '\n' and not with a string.
Log& Log::operator<<(const char* text) {
    zeb::core::Log::operator<<(text);
    return *this;
}

Log& Log::operator<<(LogMessageAtType& type) {
    zeb::core::Log::operator<<(type);
    return *this;
}

Log& Log::operator<<(LogMessageVerbosityDescriptor descriptor) {
    std::lock_guard lock(m_mutex);
    const unsigned long thread = currentThreadId();
    // Only the first verbosity of a line writes a prefix; a later one just changes the level.
    // Warning, text, Error, text gives one "Warning: " and delivery at Error.
    if (m_verbosities.find(thread) == m_verbosities.end())
        zeb::core::Log::operator<<(prefixOf(descriptor.verbosity));
    m_verbosities[thread] = descriptor.verbosity;
    return *this;
}

Log& Log::operator<<(LogMessageFileDescriptor descriptor) {
    std::string context;
    if (!descriptor.file.empty())
        context += "in file \"" + descriptor.file + "\": ";
    if (!descriptor.element.empty())
        context += "in element " + descriptor.element + ": ";
    zeb::core::Log::operator<<(context);
    return *this;
}

Log& Log::operator<<(char c) {
    if (c != '\n') {
        zeb::core::Log::operator<<(c);
        return *this;
    }
    // Held while the receivers run, so registering or changing a filter on another thread waits
    // until the line is delivered.
    std::lock_guard lock(m_mutex);
    const unsigned long thread = currentThreadId();
    const auto verbosity = m_verbosities.find(thread);
    const LogMessageVerbosity level =
        verbosity != m_verbosities.end() ? verbosity->second : LogMessageVerbosity::Always;
    // Read before the newline is passed on, so receivers get the text without it; a lone newline
    // delivers an empty line.
    const std::string& line = m_lines[thread];
    for (const auto& [id, descriptor] : m_receivers) {
        if (descriptor.filterLevel == LogMessageVerbosity::Always || level >= descriptor.filterLevel)
            descriptor.receiver(level, line);
    }
    m_verbosities.erase(thread);
    zeb::core::Log::operator<<(c);
    m_lines.erase(thread);
    return *this;
}

unsigned int Log::registerReceiver(Receiver receiver, LogMessageVerbosity filterLevel) {
    Log& log = singleton();
    std::lock_guard lock(log.m_mutex);
    // Ids count up and are not handed out again after unregistering.
    const unsigned int id = log.m_idCounter++;
    log.m_receivers[id] = LogMessageReceiverDescriptor{std::move(receiver), filterLevel};
    return id;
}

void Log::unregisterReceiver(unsigned int id) {
    Log& log = singleton();
    std::lock_guard lock(log.m_mutex);
    log.m_receivers.erase(id);
}

// A null pointer or an unknown id gives false and leaves the caller's level untouched.
bool Log::getFilterLevel(unsigned int id, LogMessageVerbosity* level) {
    Log& log = singleton();
    std::lock_guard lock(log.m_mutex);
    const auto found = log.m_receivers.find(id);
    if (!level || found == log.m_receivers.end())
        return false;
    *level = found->second.filterLevel;
    return true;
}

void Log::setFilterLevel(unsigned int id, LogMessageVerbosity level) {
    Log& log = singleton();
    std::lock_guard lock(log.m_mutex);
    const auto found = log.m_receivers.find(id);
    if (found != log.m_receivers.end())
        found->second.filterLevel = level;
}

void Log::registerThread(const char* name, unsigned long threadId) {
    Log& log = singleton();
    std::lock_guard lock(log.m_mutex);
    // An id of 0 stands for the calling thread; a second call for the same thread replaces its
    // name.
    log.m_threadNames[threadId != 0 ? threadId : currentThreadId()] = name;
}

Log::LogMessageFileDescriptor Log::logFile(const xercesc::DOMNode* node) {
    LogMessageFileDescriptor context;
    if (!node)
        return context;
    if (const xercesc::DOMDocument* document = node->getOwnerDocument())
        context.file = textOf(document->getDocumentURI());
    // Walks up to the document, putting each parent in front: c inside b inside a gives a -> b ->
    // c. The document node itself gives an empty element.
    for (const xercesc::DOMNode* current = node;
         current && current->getNodeType() != xercesc::DOMNode::DOCUMENT_NODE;
         current = current->getParentNode()) {
        const std::string name = textOf(current->getNodeName());
        context.element = context.element.empty() ? name : name + " -> " + context.element;
    }
    return context;
}

} // namespace orvoutil
