/*
 * Makes shared ports from a type and a count; a port's identifier is not worked out here but comes
 * from the session, by adding the port to it.
 */
#include "orvogen/sdf/Port.h"

#include "orvogen/gen/session/SerializationIdSession.h"

namespace orvogen::sdf {

std::shared_ptr<Port> Port::create(const std::shared_ptr<orvogen::model::Type>& type, unsigned int count) {
    return std::shared_ptr<Port>(new Port(type, count));
}

Port::Port(const std::shared_ptr<orvogen::model::Type>& type, unsigned int count)
    : m_type(type), m_count(count) {}

Port::~Port() = default;

const std::string& Port::getIdentifier(orvogen::gen::session::SerializationIdSession& session) const {
    return session.addPort(this);
}

} // namespace orvogen::sdf
