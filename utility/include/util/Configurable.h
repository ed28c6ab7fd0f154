#pragma once

#include "util/Config.h"
#include "util/XmlString.h"

#include <filesystem>
#include <string>

namespace util {

// Holds a Config and expands texts against it and against the process
// environment, which is taken once, on the first expansion, and kept.
class Configurable {
public:
    void setConfig(const Config& config) { m_config = config; }
    const Config& getConfig() const { return m_config; }
    Config& getConfigRef() { return m_config; }

    std::string resolveVariables(const std::string& text) const;
    XmlString resolveVariables(const XmlString& text) const;
    std::filesystem::path resolveVariables(const std::filesystem::path& path) const;

private:
    Config m_config;
};

} // namespace util
