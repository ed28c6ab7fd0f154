/*
 * Lets a test read the system log as a list of lines, by registering a receiver at Debug level on
 * construction and removing it on destruction.
 */
#pragma once

#include "orvoutil/Log.h"

#include <string>
#include <vector>

namespace testing_support {

// Collects the lines of the system log while it exists.
class CapturedLog {
public:
    CapturedLog()
        : m_id(orvoutil::Log::registerReceiver([this](orvoutil::Log::LogMessageVerbosity,
                                                      const std::string& line) { m_lines.push_back(line); },
                                               orvoutil::Log::LogMessageVerbosity::Debug)) {}
    ~CapturedLog() { orvoutil::Log::unregisterReceiver(m_id); }
    // The receiver holds the address of this object, and the id must be unregistered just once, so
    // copying is ruled out.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }

private:
    // Declared before m_id, so that the vector exists when the receiver is registered.
    std::vector<std::string> m_lines;
    unsigned int m_id;
};

} // namespace testing_support
