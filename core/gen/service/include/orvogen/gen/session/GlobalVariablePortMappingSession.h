#pragma once

#include <map>
#include <memory>
#include <string>

namespace orvogen::model {
class GlobalVariablePort;
}

namespace orvogen::gen::session {

// The port through which generated code names each global variable, by the
// variable's name (compared byte-wise). The port's identifier in the run's
// serialization identifiers is the variable's C name.
class GlobalVariablePortMappingSession {
public:
    using Mappings = std::map<std::string, std::shared_ptr<orvogen::model::GlobalVariablePort>>;

    static std::shared_ptr<GlobalVariablePortMappingSession> create() {
        return std::make_shared<GlobalVariablePortMappingSession>();
    }

    // The port of the variable of that name, or an empty pointer; never adds an entry.
    std::shared_ptr<orvogen::model::GlobalVariablePort> getMapping(const std::string& name) const;
    // Replaces a port held under the name.
    void setMapping(const std::string& name,
                    const std::shared_ptr<orvogen::model::GlobalVariablePort>& port) {
        m_mappings[name] = port;
    }
    const Mappings& getMappings() const { return m_mappings; }

private:
    Mappings m_mappings;
};

} // namespace orvogen::gen::session
