#pragma once

#include <map>
#include <memory>
#include <string>

namespace orvogen::model {
class Variable;
}

namespace orvogen::gen::session {

// The variables a program offers its surroundings, by name.
class InterfaceSession {
public:
    using Interfaces = std::map<std::string, std::shared_ptr<orvogen::model::Variable>>;

    static std::shared_ptr<InterfaceSession> create() { return std::make_shared<InterfaceSession>(); }

    const Interfaces& getInterfaces() const { return m_interfaces; }

private:
    Interfaces m_interfaces;
};

} // namespace orvogen::gen::session
