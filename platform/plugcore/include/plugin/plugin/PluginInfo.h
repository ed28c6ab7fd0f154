#pragma once

#include <array>
#include <string>

namespace plugin::plugin {

// Describes one plug-in library: who made it, its name and a description, and
// four numbers of the library's own choosing (by convention its version).
class PluginInfo {
public:
    PluginInfo(const char* vendor, const char* name, const char* description, int major, int minor, int patch,
               int build);

    const std::string& vendor() const { return m_vendor; }
    const std::string& name() const { return m_name; }
    const std::string& description() const { return m_description; }
    const std::array<int, 4>& numbers() const { return m_numbers; }

private:
    std::string m_vendor;
    std::string m_name;
    std::string m_description;
    std::array<int, 4> m_numbers;
};

} // namespace plugin::plugin
