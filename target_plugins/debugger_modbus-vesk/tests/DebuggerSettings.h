#pragma once

#include "plugin/plugin/ConfigCallback.h"

#include <map>
#include <string>

// The host's settings of one debugger, held in memory.
class DebuggerSettings : public plugin::plugin::ConfigCallback {
public:
    explicit DebuggerSettings(std::map<std::string, std::string> values = {}) : m_values(std::move(values)) {}

    zeb::core::variant::Variant readConfig(const char* key) override {
        const auto found = m_values.find(key);
        return zeb::core::variant::Variant(found == m_values.end() ? std::string() : found->second);
    }
    void writeConfig(const char* key, zeb::core::variant::Variant value) override {
        m_values[key] = value.toString();
    }

private:
    std::map<std::string, std::string> m_values;
};
