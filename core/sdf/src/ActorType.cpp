/*
 * Holds what the instances of a unit type have in common and answers lookups by variable name and
 * code section.
 */
#include "orvogen/sdf/ActorType.h"

#include "UnitKinds.h"
#include "orvogen/gen/session/SerializationIdSession.h"

namespace orvogen::sdf {

// The kind is worked out from the XML id once, at construction.
ActorType::ActorType(const util::XmlString& xmlId)
    : Registrable(xmlId), m_unitKind(unit_kinds::kindOf(xmlId)) {}

ActorType::~ActorType() = default;

const std::string& ActorType::getIdentifier(orvogen::gen::session::SerializationIdSession& session) const {
    return session.addActorType(this, getXmlId(), false, true);
}

bool ActorType::hasVariableType(const std::string& name) const {
    return getInConnectorType(name) || getOutConnectorType(name) || getStateVariableType(name);
}

// Returns null for a section that the unit does not define.
std::shared_ptr<orvogen::CodeTemplate> ActorType::getCodeTemplate(int section) const {
    const auto found = m_codeSections.find(section);
    return found != m_codeSections.end() ? found->second : nullptr;
}

} // namespace orvogen::sdf
