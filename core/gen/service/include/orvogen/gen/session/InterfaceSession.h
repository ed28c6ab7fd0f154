#pragma once

#include <map>
#include <memory>
#include <string>

namespace orvogen::model {
class Variable;
}

namespace orvogen::sdf {
class Model;
}

namespace orvogen::gen::session {

// The variables a program offers its surroundings, by name (compared
// byte-wise): the project's global variables, or the input or output
// interface blocks of one dataflow subprogram, whose connectors are the
// variables. Chart guards resolve the names they use here.
class InterfaceSession {
public:
    using Interfaces = std::map<std::string, std::shared_ptr<orvogen::model::Variable>>;
    using const_iterator = Interfaces::const_iterator;

    static std::shared_ptr<InterfaceSession> create() { return std::make_shared<InterfaceSession>(); }

    // Keeps the variable under the name. A name already held throws
    // orvogen::InterfaceNotUniqueException when `unique` is set, else
    // orvogen::InterfaceTypeMismatchException when the data types differ;
    // with equal types the first variable stays. The session is unchanged
    // when it throws.
    void addInterface(const std::string& name, const std::shared_ptr<orvogen::model::Variable>& variable,
                      bool unique);
    // Adds the other session's entries in name order; an entry that throws
    // leaves those before it added.
    void addInterfaces(const InterfaceSession& other, bool unique);

    // The variable of exactly that name, or an empty pointer.
    std::shared_ptr<orvogen::model::Variable> findInterface(const std::string& name) const;
    const Interfaces& getInterfaces() const { return m_interfaces; }
    // Ascending name order.
    const_iterator begin() const { return m_interfaces.begin(); }
    const_iterator end() const { return m_interfaces.end(); }

private:
    Interfaces m_interfaces;
};

// The interface sessions of the dataflow subprograms of one direction.
using InterfaceSessionMap = std::map<const orvogen::sdf::Model*, std::shared_ptr<InterfaceSession>>;

// The subprogram's session in the map, made empty on the first request.
std::shared_ptr<InterfaceSession> interfaceSessionOf(InterfaceSessionMap& sessions,
                                                     const orvogen::sdf::Model* subprogram);

} // namespace orvogen::gen::session
