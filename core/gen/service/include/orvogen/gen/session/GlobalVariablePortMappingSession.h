#pragma once

#include <map>
#include <memory>
#include <string>

namespace orvogen::model {
class GlobalVariablePort;
}

namespace orvogen::gen::session {

// The port through which generated code names each global variable, by name.
class GlobalVariablePortMappingSession {
public:
    using Ports = std::map<std::string, std::shared_ptr<orvogen::model::GlobalVariablePort>>;

    static std::shared_ptr<GlobalVariablePortMappingSession> create() {
        return std::make_shared<GlobalVariablePortMappingSession>();
    }

    const Ports& getPorts() const { return m_ports; }

private:
    Ports m_ports;
};

} // namespace orvogen::gen::session
