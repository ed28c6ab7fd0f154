/*
 * Collects what a program's configuration needs for each actor type specialization: its includes
 * and the state variables of the actors that share it. The work is done per specialization, using
 * the actors and instance indices held by the specialization session of the subprogram; the other
 * visits do nothing. Results go into that session's configuration session.
 */
#include "orvogen/sdf/ActorConfigurationGenerator.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvogen/sdf/gen/session/ConfigurationSession.h"

namespace orvogen::sdf {

ActorConfigurationGenerator::ActorConfigurationGenerator(
    std::shared_ptr<orvogen::gen::session::CodegenSession> session,
    std::shared_ptr<orvogen::model::Program> subprogram)
    : m_session(std::move(session)), m_subprogram(std::move(subprogram)) {}

void ActorConfigurationGenerator::visitActor(std::shared_ptr<Actor>) {}

void ActorConfigurationGenerator::visitActorTypeSpecialization(
    std::shared_ptr<ActorTypeSpecialization> specialization) {
    using gen::session::ConfigurationSession;
    const auto& identifiers = m_session->getSerializationIdSession();
    const auto specializations =
        m_session->getActorTypeSpecializationSession(dynamic_cast<const Model*>(m_subprogram.get()));
    ConfigurationSession& configuration = *specializations->getConfigurationSession();

    // The includes are added whether or not any actor has state variables.
    for (auto include = specialization->getIncludesBegin(); include != specialization->getIncludesEnd();
         ++include)
        configuration.insert(**include);

    // The set is named after the specialization: the identifier "gain" gives "state_gain".
    ConfigurationSession::ConfigurationSet set("state_" +
                                               specialization->getIdentifier(*identifiers, nullptr));
    const auto& actors = specializations->getActors(specialization);
    for (auto place = actors.beginInOrder(); place != actors.endInOrder(); ++place) {
        const Actor* actor = **place;
        const unsigned index = specializations->getInstanceIndex(actor);
        // Variables are grouped by the actor's instance index: an actor with index 2 and variables
        // x and y puts both into set[2]. The entry is created inside this loop, so an actor
        // without state variables adds none.
        for (auto entry = actor->getStateVariablesBegin(); entry != actor->getStateVariablesEnd(); ++entry)
            set[index].insert(Actor::stateVariableFromIterator(entry));
    }
    // Empty when none of the actors has a state variable; no configuration set is added then.
    if (!set.empty())
        configuration.addConfigurationSet(set);
}

void ActorConfigurationGenerator::visitModel(std::shared_ptr<Model>) {}

void ActorConfigurationGenerator::visitSDFGraph(std::shared_ptr<SDFGraph>) {}

void ActorConfigurationGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) {}

} // namespace orvogen::sdf
