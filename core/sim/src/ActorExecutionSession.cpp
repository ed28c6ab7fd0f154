/*
 * Gives the variables of a dataflow actor their run-time sessions and lets the actor's plug-in
 * block reach them by name. Construction lists connectors and state variables, makes their
 * sessions as one group under the program's value lock, and sorts that group into one map and one
 * name index per kind. Reads and writes of a block come in through the VariableOperations
 * specialization, which uses the indexes; polling, reset and the session getters use the maps,
 * which keep the sessions alive. start, step and stop go to the bound block and do nothing without
 * one.
 */
#include "orvogen/sdf/sim/session/ActorExecutionSession.h"

#include "orvogen/device/sim/session/DeviceExecutionSession.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/GlobalVariableUnits.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/sim/session/ExecutionSession.h"
#include "orvogen/sdf/sim/session/PortExecutionSession.h"
#include "orvogen/sim/session/VariableSession.h"
#include "orvoutil/Log.h"
#include "plugin/simulation/DataCallbackByKindDefinitions.h"
#include "plugin/simulation/Unit.h"
#include "util/InQuotes.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace orvogen::sdf::sim::session {

using orvogen::sim::session::VariableSession;

namespace {

using ::plugin::simulation::VariableKind;

// How the warnings name the kinds of variables, by kind.
constexpr const char* kindNames[] = {"input connector ", "output connector ", "state variable ",
                                     "configuration variable "};
// Takes the place of the closing exclamation mark for configuration variables, whose lookup fails
// for any name.
constexpr const char* noConfiguration = " (actors do not have configuration variables)!";

// "<opening><"property"><middle>nonexistent <kind>"<name>" of actor "<actor>"<closing>"
template <VariableKind kind>
void warnMissing(const std::string& opening, const char* name, const Actor& actor) {
    // The kind's enumerator value picks the text, so kindNames must stay in the order of
    // VariableKind. Reading a missing input u of an actor Gain gives: Attempt to read from
    // nonexistent input connector "u" of actor "Gain"!
    orvoutil::Log::singleton() << orvoutil::Log::Warning << opening << "nonexistent "
                               << kindNames[static_cast<int>(kind)] << util::inQuotes(name) << " of actor "
                               << util::inQuotes(actor.getName().toStdString())
                               << (kind == VariableKind::ConfigVariable ? noConfiguration : "!") << '\n';
}

// This opening and the three after it end in a space, because warnMissing goes on with the next
// word directly.
std::string reading() {
    return "Attempt to read from ";
}

std::string writing() {
    return "Attempt to write to ";
}

std::string retrieving(const char* property) {
    return "Attempt to retrieve property " + util::inQuotes(property) + " of ";
}

std::string setting(const char* property) {
    return "Attempt to set property " + util::inQuotes(property) + " of ";
}

// Null for an unknown name, without a warning. The result shares ownership, so a caller may keep
// the session beyond the map entry.
std::shared_ptr<VariableSession> find(const ActorExecutionSession::Sessions& sessions,
                                      std::string_view name) {
    const auto entry = sessions.find(name);
    return entry != sessions.end() ? entry->second : nullptr;
}

// The reader test comes first; whatever is neither a reader nor a writer of a global variable
// counts as an ordinary block.
ActorExecutionSession::Kind kindOf(const std::shared_ptr<ActorType>& type) {
    if (isGlobalVariableReader(type))
        return ActorExecutionSession::Kind::GlobalVariableReader;
    if (isGlobalVariableWriter(type))
        return ActorExecutionSession::Kind::GlobalVariableWriter;
    return ActorExecutionSession::Kind::Block;
}

// The actor's variables, each kind in name order: inputs, outputs, then
// state variables, whose sessions are made in one group in this order.
struct Declared {
    // The variables stay owned by the actor, which has to outlive these bare pointers.
    std::vector<std::pair<std::string, orvogen::model::Variable*>> variables;
    // Lengths, not positions: outputs start at inputs, state variables at inputs + outputs. With 2
    // inputs, 1 output and 3 state variables the inputs are at 0 and 1, the output at 2, the state
    // variables at 3 to 5.
    std::size_t inputs = 0;
    std::size_t outputs = 0;
};

// Appends in the order of the iterators, so the caller has to pass the sorted ones to get name
// order.
template <class Iterator> void declareConnectors(Declared& declared, Iterator begin, Iterator end) {
    for (Iterator entry = begin; entry != end; ++entry)
        declared.variables.emplace_back(Actor::connectorFromIterator(entry)->getVarName(),
                                        Actor::connectorFromIterator(entry).get());
}

Declared declaredVariables(const Actor& actor) {
    Declared declared;
    declareConnectors(declared, actor.getInConnectorsSortedBegin(), actor.getInConnectorsSortedEnd());
    declared.inputs = declared.variables.size();
    declareConnectors(declared, actor.getOutConnectorsSortedBegin(), actor.getOutConnectorsSortedEnd());
    // The list holds inputs and outputs at this point, so the difference is the number of outputs;
    // it has to be taken before the state variables are appended.
    declared.outputs = declared.variables.size() - declared.inputs;
    std::vector<std::pair<std::string, orvogen::model::Variable*>> states;
    for (auto entry = actor.getStateVariablesBegin(); entry != actor.getStateVariablesEnd(); ++entry) {
        const std::shared_ptr<StateVariable>& variable = Actor::stateVariableFromIterator(entry);
        states.emplace_back(variable->getVarName(), variable.get());
    }
    // The connectors come from sorted iterators, the state variables do not, so they are sorted
    // here, in a list of their own to leave the connectors in place. Comparing the names alone
    // keeps pointer values out of the order.
    std::sort(states.begin(), states.end(),
              [](const auto& left, const auto& right) { return left.first < right.first; });
    declared.variables.insert(declared.variables.end(), states.begin(), states.end());
    return declared;
}

// The sessions of the declared variables from `first` on, `count` of them, by name.
ActorExecutionSession::Sessions sessionsOf(const Declared& declared,
                                           const std::vector<std::shared_ptr<VariableSession>>& group,
                                           std::size_t first, std::size_t count) {
    ActorExecutionSession::Sessions sessions;
    // group[at] belongs to declared.variables[at], because createGroup returns the sessions in the
    // order of the variables it was given.
    for (std::size_t at = first; at < first + count; ++at)
        sessions.emplace(declared.variables[at].first, group[at]);
    return sessions;
}

std::vector<std::shared_ptr<VariableSession>> groupOf(const Declared& declared,
                                                      const VariableSession::Lock& lock,
                                                      const orvogen::sim::session::Placement& placement) {
    std::vector<orvogen::model::Variable*> variables;
    for (const auto& [name, variable] : declared.variables)
        variables.push_back(variable);
    return VariableSession::createGroup(variables, lock, placement);
}

void pollAll(const ActorExecutionSession::Sessions& sessions) {
    for (const auto& [name, session] : sessions)
        session->pollHistory();
}

void resetAll(const ActorExecutionSession::Sessions& sessions) {
    for (const auto& [name, session] : sessions)
        session->reset();
}

} // namespace

} // namespace orvogen::sdf::sim::session

namespace plugin::simulation {

namespace session = orvogen::sdf::sim::session;
using session::ActorExecutionSession;
using zeb::core::variant::Variant;

// Blocks look their variables up by name on every firing: each operation
// inlines into its kind's entry point, and a warning's text is made only for
// a name the actor lacks.
template <> struct VariableOperations<ActorExecutionSession> {
    using Session = orvogen::sim::session::VariableSession;

    // Null for a name the actor does not have, and always for a configuration variable.
    template <VariableKind kind>
    static Session* sessionOf(const ActorExecutionSession& host, const char* name) {
        // The kind is settled at compile time, so an entry point contains the lookup in a single
        // index. An input and an output of the same name do not get in each other's way. The
        // pointer is a bare one: the host's maps own the session.
        if constexpr (kind == VariableKind::Input)
            return host.m_inputIndex.find(name);
        else if constexpr (kind == VariableKind::Output)
            return host.m_outputIndex.find(name);
        else if constexpr (kind == VariableKind::StateVariable)
            return host.m_stateVariableIndex.find(name);
        else
            return nullptr;
    }
    template <VariableKind kind> static Variant read(const ActorExecutionSession& host, const char* name) {
        if (Session* const session = sessionOf<kind>(host, name))
            return session->read();
        // An unknown name costs a warning and gives an empty value; the block's firing goes on.
        session::warnMissing<kind>(session::reading(), name, *host.getActor());
        return Variant();
    }
    template <VariableKind kind>
    static void write(ActorExecutionSession& host, const char* name, const Variant& value) {
        // A value for an unknown name is dropped after the warning.
        if (Session* const session = sessionOf<kind>(host, name))
            session->write(value);
        else
            session::warnMissing<kind>(session::writing(), name, *host.getActor());
    }
    template <VariableKind kind>
    static Variant getProperty(const ActorExecutionSession& host, const char* name, const char* property) {
        if (Session* const session = sessionOf<kind>(host, name))
            return session->getProperty(property);
        session::warnMissing<kind>(session::retrieving(property), name, *host.getActor());
        return Variant();
    }
    template <VariableKind kind>
    static bool setProperty(ActorExecutionSession& host, const char* name, const char* property,
                            const Variant& value) {
        if (Session* const session = sessionOf<kind>(host, name))
            return session->setProperty(property, value);
        session::warnMissing<kind>(session::setting(property), name, *host.getActor());
        // The same answer as for a property that the model variable refuses; the warning tells the
        // two apart.
        return false;
    }
    // A registration for a name the actor lacks is ignored.
    template <VariableKind kind>
    static void registerBufferSize(ActorExecutionSession& host, const char* name, unsigned size) {
        // Unlike the operations above, this one makes no warning. A configuration variable has no
        // session, so its registrations end here too.
        if (Session* const session = sessionOf<kind>(host, name))
            session->registerBufferSize(size);
    }
    template <VariableKind kind>
    static void deregisterBufferSize(ActorExecutionSession& host, const char* name, unsigned size) {
        if (Session* const session = sessionOf<kind>(host, name))
            session->deregisterBufferSize(size);
    }
};

// These instantiations have to follow the specialization of VariableOperations above: the entry
// points use it, and it must be declared before its first use.
template class DataCallbackByKind<ActorExecutionSession, UnitCallback>;
template class PluginCallbackByKind<ActorExecutionSession, UnitCallback>;

} // namespace plugin::simulation

namespace orvogen::sdf::sim::session {

// The program's placement for this actor supplies the memory, so the callback constructs the
// session in place with placement new and allocates nothing for the object itself.
std::shared_ptr<ActorExecutionSession> ActorExecutionSession::create(
    const std::shared_ptr<Actor>& actor, ExecutionSession* program,
    const std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>& device) {
    return program->placementOf(actor.get(), SessionArena::Part::ActorSession)
        .make<ActorExecutionSession>(
            [&](void* memory) { return new (memory) ActorExecutionSession(actor, program, device); });
}

ActorExecutionSession::ActorExecutionSession(
    const std::shared_ptr<Actor>& actor, ExecutionSession* program,
    const std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>& device)
    : m_program(program), m_device(device), m_actor(actor) {
    // The constructor works in a fixed order: list the variables, make the group, cut it into
    // maps, then build the indexes from the maps. The group is guarded by the program's value
    // lock, which the worker can thus take once for many sessions.
    const Declared declared = declaredVariables(*actor);
    const std::vector<std::shared_ptr<VariableSession>> group =
        groupOf(declared, program->getValueLock(),
                program->placementOf(actor.get(), SessionArena::Part::VariableSessions));
    // A view of the whole group as a start and a length, which works because the sessions lie one
    // after the other in memory. An actor without variables keeps the initial view, since front()
    // must not be called on an empty vector.
    if (!group.empty())
        m_variables = {group.front().get(), group.size()};
    // Three neighbouring slices of the group, given by start and length. With 2 inputs, 1 output
    // and 3 state variables they are (0, 2), (2, 1) and (3, 3); together they cover the group
    // without overlap.
    m_inputs = sessionsOf(declared, group, 0, declared.inputs);
    m_outputs = sessionsOf(declared, group, declared.inputs, declared.outputs);
    m_stateVariables = sessionsOf(declared, group, declared.inputs + declared.outputs,
                                  declared.variables.size() - declared.inputs - declared.outputs);
    // Built once the maps are complete, since each index is assigned from the map of its kind.
    m_inputIndex.assign(m_inputs);
    m_outputIndex.assign(m_outputs);
    m_stateVariableIndex.assign(m_stateVariables);
    const std::shared_ptr<ActorType> type = ActorTypeRegistry::singleton().getType(actor->getTypeId());
    m_kind = kindOf(type);
    // Both the type and its plug-in description may be missing; the base path is then the empty
    // text.
    const std::shared_ptr<util::PluginInfo> plugins = type ? type->getTypeInfo()->getPluginInfo() : nullptr;
    m_basePath = plugins ? plugins->getPath().string() : std::string();
}

ActorExecutionSession::~ActorExecutionSession() = default;

// Transactions have no effect here: a block's write goes into its variable session at once,
// whether inside a transaction or not.
void ActorExecutionSession::beginTransaction(const QString&) {}

void ActorExecutionSession::endTransaction() {}

// Does its work before it returns, on the calling thread, exactly as the synchronous call does.
void ActorExecutionSession::setValueChangedAsync() {
    setValueChanged();
}

// The text belongs to m_basePath, so the pointer must not be used after the session is gone.
const char* ActorExecutionSession::basePath() const {
    return m_basePath.c_str();
}

::plugin::simulation::DeviceCallback* ActorExecutionSession::getDeviceCallback() const {
    // Null when the session was created without a device session.
    return m_device.get();
}

const char* ActorExecutionSession::getVariantName() const {
    return m_actor->getVariantName();
}

bool ActorExecutionSession::isGuiVisible() const {
    return m_actor->isGuiVisible();
}

// No block is created at this level; the simulation session derived from this one loads and binds
// its plug-in object in its own bind.
void ActorExecutionSession::bind() {}

void ActorExecutionSession::start() {
    if (m_block)
        m_block->start();
}

void ActorExecutionSession::step() {
    if (m_block)
        m_block->step();
}

void ActorExecutionSession::stop() {
    if (m_block)
        m_block->stop();
}

// Compares serial numbers, so no value is copied and equal values with different numbers still
// count as a change. If an input's session holds number 7 and the front of its port has number 9,
// the answer is true and the remaining inputs are not looked at. A firing without inputs gives
// false.
bool ActorExecutionSession::inputsChanged(const ActorFiring& firing) {
    for (const ActorFiring::Input& input : firing.inputs)
        if (input.value->readId() != input.port->front().id())
            return true;
    return false;
}

void ActorExecutionSession::pollHistory() {
    pollAll(m_inputs);
    pollAll(m_outputs);
    pollAll(m_stateVariables);
}

// Each session takes its model variable's current value again. The change is flagged last, when
// the sessions no longer hold what the last firing left in them.
void ActorExecutionSession::reset() {
    resetAll(m_inputs);
    resetAll(m_outputs);
    resetAll(m_stateVariables);
    setValueChanged();
}

// This getter and the two below answer null for an unknown name and log nothing, unlike the access
// by a block.
std::shared_ptr<VariableSession> ActorExecutionSession::getInputSession(const std::string& name) const {
    return find(m_inputs, name);
}

std::shared_ptr<VariableSession> ActorExecutionSession::getOutputSession(const std::string& name) const {
    return find(m_outputs, name);
}

std::shared_ptr<VariableSession>
ActorExecutionSession::getStateVariableSession(const std::string& name) const {
    return find(m_stateVariables, name);
}

} // namespace orvogen::sdf::sim::session
