#pragma once

#include "orvoutil/Log.h"

#include <string>
#include <vector>

namespace testing_support {

// Collects the lines of the system log while it exists.
class CapturedLog {
public:
    CapturedLog()
        : m_id(orvoutil::Log::registerReceiver(
              [this](orvoutil::Log::LogMessageVerbosity verbosity, const std::string& line) {
                  m_lines.push_back(line);
                  if (verbosity >= orvoutil::Log::LogMessageVerbosity::Warning)
                      m_complaints.push_back(line);
              },
              orvoutil::Log::LogMessageVerbosity::Debug)) {}
    ~CapturedLog() { orvoutil::Log::unregisterReceiver(m_id); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    // Warnings and worse.
    const std::vector<std::string>& complaints() const { return m_complaints; }

private:
    std::vector<std::string> m_lines;
    std::vector<std::string> m_complaints;
    unsigned int m_id;
};

} // namespace testing_support
