/*
 * Makes ports that refer to a global variable by the name given at creation. The identifier is not
 * kept in the port but asked of the serialization session at each call, so it depends on the
 * session passed in.
 */
#include "orvogen/model/GlobalVariablePort.h"

#include "orvogen/gen/session/SerializationIdSession.h"

namespace orvogen::model {

std::shared_ptr<GlobalVariablePort> GlobalVariablePort::create(const std::shared_ptr<Type>& type,
                                                               const util::XmlString& variableName) {
    return std::shared_ptr<GlobalVariablePort>(new GlobalVariablePort(type, variableName));
}

GlobalVariablePort::GlobalVariablePort(const std::shared_ptr<Type>& type, const util::XmlString& variableName)
    : Port(type, 1), m_variableName(variableName) {}

// The reference comes from the session; the port has no string of its own behind it.
const std::string&
GlobalVariablePort::getIdentifier(orvogen::gen::session::SerializationIdSession& session) const {
    return session.addGlobalVariable(this, m_variableName, true, true);
}

} // namespace orvogen::model
