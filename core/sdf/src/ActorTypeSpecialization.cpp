/*
 * Pairs an actor type with the registry of types chosen for it and makes the pair usable as a type
 * source, as an identifier in generated code and as a sort key. Type lookups ask the chosen types
 * first and fall back to the actor type. The identifier is put together from both parts and kept
 * in the session, so pairs that yield the same text share one entry. Both parts are dereferenced
 * without a check, so neither may be null.
 */
#include "orvogen/sdf/ActorTypeSpecialization.h"

#include "orvogen/Exceptions.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/gen/SDFVisitor.h"

namespace orvogen::sdf {

// The local struct has a public constructor that forwards to the base class, which is what lets
// make_shared build the object.
std::shared_ptr<ActorTypeSpecialization>
ActorTypeSpecialization::create(const std::shared_ptr<ActorType>& actorType,
                                const orvogen::model::TypeRegistry* types) {
    // The type choice and its count in one allocation: every block has one.
    struct Made : ActorTypeSpecialization {
        Made(const std::shared_ptr<ActorType>& actorType, const orvogen::model::TypeRegistry* types)
            : ActorTypeSpecialization(actorType, types) {}
    };
    return std::make_shared<Made>(actorType, types);
}

ActorTypeSpecialization::ActorTypeSpecialization(const std::shared_ptr<ActorType>& actorType,
                                                 const orvogen::model::TypeRegistry* types)
    : m_actorType(actorType), m_types(types) {}

// Without a program there is no identifier to give. The empty string is static because the caller
// receives a reference to it.
const std::string&
ActorTypeSpecialization::getIdentifier(orvogen::gen::session::SerializationIdSession&) const {
    static const std::string none;
    return none;
}

// The text joins its parts with underscores in the registry's id order: actor type A with chosen
// types T1 and T2 and program P gives "A_T1_T2_P", and without a program "A_T1_T2". The text is a
// local, so the reference returned comes from the session.
const std::string&
ActorTypeSpecialization::getIdentifier(orvogen::gen::session::SerializationIdSession& session,
                                       const orvogen::gen::Identifiable* program) const {
    std::string text = m_actorType->getIdentifier(session);
    for (auto entry = m_types->getByIdBegin(); entry != m_types->getByIdEnd(); ++entry)
        text += "_" + entry->second->getXmlId(false).toCIdentifier();
    if (program)
        text += "_" + program->getIdentifier(session);
    // Another object may already have produced the same text; its id is then reused instead of a
    // second one being added.
    if (const ActorTypeSpecialization* known = session.getActorTypeSpecialization(text))
        return session.getActorTypeSpecializationId(known);
    return session.addActorTypeSpecialization(this, text, false, true);
}

// The cast yields null for a generator that does not implement SDFVisitor, and this is reported by
// an exception rather than skipped.
void ActorTypeSpecialization::acceptGenerator(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<gen::SDFVisitor*>(&generator);
    if (!visitor)
        throw gen::NoSDFVisitor();
    visitor->visitActorTypeSpecialization(getPtr());
}

// Deliberately does nothing with its arguments: the set of types is the one given at construction.
void ActorTypeSpecialization::addType(const util::UniqueId<orvogen::model::Type>&, const util::XmlString&,
                                      const std::shared_ptr<orvogen::model::Type>&) {}

// A chosen type hides a type of the same id in the actor type, so the order of the two lookups
// matters.
std::shared_ptr<orvogen::model::Type> ActorTypeSpecialization::getType(const util::XmlString& xmlId) const {
    if (auto type = m_types->getType(xmlId))
        return type;
    return m_actorType->getType(xmlId);
}

std::shared_ptr<orvogen::model::Type>
ActorTypeSpecialization::getType(const util::UniqueId<orvogen::model::Type>& id) const {
    if (auto type = m_types->getType(id))
        return type;
    return m_actorType->getType(id);
}

// The registries are compared through their objects, not their addresses, so separately built
// pairs can be equivalent keys.
bool lessActorTypeSpecialization::operator()(const std::shared_ptr<ActorTypeSpecialization>& a,
                                             const std::shared_ptr<ActorTypeSpecialization>& b) const {
    if (a->m_actorType->getId() != b->m_actorType->getId())
        return a->m_actorType->getId() < b->m_actorType->getId();
    return *a->m_types < *b->m_types;
}

} // namespace orvogen::sdf
