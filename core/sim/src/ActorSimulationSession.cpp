/*
 * Adds to an actor's execution session the plug-in object that does the block's work. The
 * constructor turns the actor's type into a plug-in identifier and description; bind creates the
 * object, hands it to the base session and chooses the firing rule. Global variables and
 * interfaces can do without a plug-in, while for other actors a missing one makes bind throw.
 */
#include "orvogen/sdf/sim/session/ActorSimulationSession.h"

#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/sim/session/ExecutionSession.h"
#include "orvogen/sdf/sim/session/ProjectSession.h"
#include "orvogen/sim/RunClock.h"
#include "plugin/simulation/Clock.h"
#include "plugin/simulation/Factory.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

namespace orvogen::sdf::sim::session {

namespace {

constexpr const char* pluginKind = "simulation";

// These helpers are free functions because the constructor needs their results for its base
// classes, before the session's own members exist. For an unknown type the identifier is empty and
// the plug-in description null.
std::shared_ptr<ActorType> typeOf(const Actor& actor) {
    return ActorTypeRegistry::singleton().getType(actor.getTypeId());
}

util::XmlString typeIdentifier(const Actor& actor) {
    const std::shared_ptr<ActorType> type = typeOf(actor);
    return type ? type->getXmlId() : util::XmlString();
}

std::shared_ptr<util::PluginInfo> pluginInfo(const Actor& actor) {
    const std::shared_ptr<ActorType> type = typeOf(actor);
    return type ? type->getTypeInfo()->getPluginInfo() : nullptr;
}

} // namespace

std::shared_ptr<ActorSimulationSession> ActorSimulationSession::create(
    const std::shared_ptr<Actor>& actor, ExecutionSession* program,
    const std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>& device) {
    return program->placementOf(actor.get(), SessionArena::Part::ActorSession)
        .make<ActorSimulationSession>(
            [&](void* memory) { return new (memory) ActorSimulationSession(actor, program, device); });
}

// Requires a valid actor, which is dereferenced for the base classes. What the actor is decides
// here, once, whether bind may accept a missing plug-in.
ActorSimulationSession::ActorSimulationSession(
    const std::shared_ptr<Actor>& actor, ExecutionSession* program,
    const std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>& device)
    : ActorExecutionSession(actor, program, device),
      Plugin(typeIdentifier(*actor), pluginInfo(*actor), ::plugin::simulation::factorySymbol, pluginKind),
      m_needsPlugin(!actor->isGlobalVariable() && !actor->isInterface()) {}

ActorSimulationSession::~ActorSimulationSession() = default;

void ActorSimulationSession::bind() {
    // Has to come first: the two steps below use the object it creates. An exception from it
    // leaves the block unbound and the firing rule untouched.
    loadPlugin();
    bindBlock(m_object);
    // The need for a plug-in is tested before the object, so a global variable fires by Always
    // even when it has one. An object whose behavior is not StepAlways leaves the firing rule as
    // it was.
    if (!needsPlugin())
        setFiringRule(FiringRule::Always);
    else if (!m_object)
        setFiringRule(FiringRule::Never);
    else if (m_object->behavior() == ::plugin::simulation::StepAlways)
        setFiringRule(FiringRule::EveryPass);
}

void ActorSimulationSession::loadPlugin() {
    // Once there is an interface it must deliver an object: failing to do so is an error even for
    // an actor that needs no plug-in.
    if (m_interface) {
        m_object = m_interface->loadUnit(m_identifier.toStdString().c_str(), delegate());
        if (!m_object)
            throw util::Exception("Failed to create plugin for " + util::inQuotes(m_identifier) + "!");
        // Timed blocks measure time on the run's clock.
        if (auto* timed = dynamic_cast<::plugin::simulation::Timed*>(m_object))
            timed->setClock(&getProgramSession()->getProjectSession()->clock());
        return;
    }
    // Reached without an interface. An actor that needs no plug-in returns normally and has no
    // object.
    if (needsPlugin())
        throw util::Exception("No plugins have been defined for " + util::inQuotes(m_identifier) + "!");
}

} // namespace orvogen::sdf::sim::session
