/*
 * Records which specializations the actors of one generation session use, numbers the actors
 * within each specialization and notes the kinds of use marked for it. Actors are entered first
 * with addActor; the other methods then query or extend these records. Several accessors create a
 * missing entry on access, so even a read can change the session.
 */
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"

#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/gen/session/ConfigurationSession.h"

namespace orvogen::sdf::gen::session {

// The actor types' XML ids decide first, and the types count only when those are equal. Where
// neither side is less, an ordered container using this order treats both as one key.
bool ActorTypeSpecializationSession::SpecializationOrder::operator()(
    const std::shared_ptr<ActorTypeSpecialization>& a,
    const std::shared_ptr<ActorTypeSpecialization>& b) const {
    const util::XmlString& blockTypeOfA = a->getActorType()->getXmlId();
    const util::XmlString& blockTypeOfB = b->getActorType()->getXmlId();
    if (blockTypeOfA != blockTypeOfB)
        return blockTypeOfA < blockTypeOfB;
    return a->getTypes() < b->getTypes();
}

std::shared_ptr<ActorTypeSpecializationSession> ActorTypeSpecializationSession::create() {
    return std::make_shared<ActorTypeSpecializationSession>();
}

ActorTypeSpecializationSession::ActorTypeSpecializationSession()
    : m_configuration(ConfigurationSession::create()) {}

ActorTypeSpecializationSession::~ActorTypeSpecializationSession() = default;

// Call this once per actor: a second call would give the actor a new index and raise the count
// again.
void ActorTypeSpecializationSession::addActor(const std::shared_ptr<Actor>& actor) {
    const std::shared_ptr<ActorTypeSpecialization>& specialization = actor->getActorTypeSpecialization();
    // Registers the specialization with no kinds of use yet; kinds already marked for it are kept.
    m_specializations.try_emplace(specialization);
    unsigned& count = m_instanceCounts[specialization];
    // The count before the increment is the index, so the first two actors of a specialization get
    // 0 and 1 and leave the count at 2.
    m_instanceIndices[actor.get()] = count++;
    m_actors[specialization].insert(actor.get());
}

bool ActorTypeSpecializationSession::hasSpecialization(
    const std::shared_ptr<ActorTypeSpecialization>& specialization) const {
    return m_specializations.contains(specialization);
}

// Marking also registers a specialization that no actor has brought in, after which
// hasSpecialization returns true for it.
void ActorTypeSpecializationSession::markUsed(const std::shared_ptr<ActorTypeSpecialization>& specialization,
                                              int kind) {
    m_specializations[specialization].insert(kind);
}

// Returns a reference into the map, so callers can change the count that addActor takes the next
// index from. An unknown specialization starts at 0.
unsigned& ActorTypeSpecializationSession::getInstanceCount(
    const std::shared_ptr<ActorTypeSpecialization>& specialization) {
    return m_instanceCounts[specialization];
}

// Add the actor first: an unknown one is entered with 0, which is also the index of a first actor.
unsigned& ActorTypeSpecializationSession::getInstanceIndex(const Actor* actor) {
    return m_instanceIndices[actor];
}

// For an unknown specialization an empty container is created and returned.
ActorTypeSpecializationSession::ActorContainer&
ActorTypeSpecializationSession::getActors(const std::shared_ptr<ActorTypeSpecialization>& specialization) {
    return m_actors[specialization];
}

} // namespace orvogen::sdf::gen::session
