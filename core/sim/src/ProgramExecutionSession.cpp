// The run-time state of one dataflow subprogram (orvogen::sdf::sim::session::ExecutionSession).

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/gen/PortAllocationGenerator.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "orvogen/sdf/sim/session/ActorExecutionSession.h"
#include "orvogen/sdf/sim/session/ExecutionSession.h"
#include "orvogen/sdf/sim/session/PortExecutionSession.h"
#include "orvogen/sdf/sim/session/ProjectSession.h"
#include "orvogen/sim/session/VariableSession.h"

#include <algorithm>
#include <unordered_map>

namespace orvogen::sdf::sim::session {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

namespace {

// The engine runs the port allocation without service ports.
constexpr unsigned noServiceLevel = 0;

std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>
deviceSessionOf(const Actor& actor, ProjectSession& owner) {
    auto* device = dynamic_cast<orvogen::device::model::DeviceInstance*>(actor.getDeviceInstance());
    return device ? owner.getDeviceExecutionSession(device->getPtr()) : nullptr;
}

} // namespace

// Leaves the session empty; init has to follow and is not called from here, since it needs
// createActorSession, and a constructor would not dispatch to a derived class.
ExecutionSession::ExecutionSession(const std::shared_ptr<Model>& program, ProjectSession* owner)
    : m_program(program), m_owner(owner),
      m_mapping(orvogen::sdf::gen::session::PortMappingSession::create()) {}

ExecutionSession::~ExecutionSession() {
    // The graph and the actors may still notify from the GUI thread.
    detachFromObservables();
    // Done in the body, before the members are destroyed, so that sessions ending here still find
    // the rest of this object in place.
    m_actorSessions.clear();
}

// The order matters: the port allocation fills m_mapping, layOut sizes the arena from it, and only
// then are sessions made, since they take their room from that arena. With a program, m_owner must
// not be null.
void ExecutionSession::init(std::size_t actorSessionSize) {
    if (!m_program)
        return;
    orvogen::model::Program::ScopedLock lock;
    m_program->getSharedLock(lock, 1);
    orvogen::sdf::gen::PortAllocationGenerator allocation(m_mapping, noServiceLevel);
    m_program->acceptGenerator(allocation);
    m_arena = layOut(actorSessionSize);
    const std::shared_ptr<SDFGraph>& graph = m_program->getSDFGraph();
    for (const auto& [edge, entry] : *m_mapping) {
        const unsigned delay = graph->getDelay(graph->getEdge(SDFGraph::EdgeId(edge)));
        // Edges that share a port get one session, as a repeated call returns the first.
        addPortSession(entry.port, Variant());
        // An edge with delay 2 starts with both initial and remaining at 2; an edge without delay
        // has no entry, and the index then stores null for it.
        if (delay > 0)
            m_delays.emplace(edge, EdgeDelay{delay, delay});
    }
    // From here on graph changes queue up in m_changes until applyGraphChanges runs, so the
    // notifying thread does not alter the sessions.
    graph->registerObserver(DataRole::GraphElementAdded, this);
    graph->registerObserver(DataRole::GraphElementRemoved, this);
    std::vector<std::pair<std::shared_ptr<Actor>, std::shared_ptr<ActorExecutionSession>>> made;
    for (const SDFGraph::Vertex vertex : boost::make_iterator_range(boost::vertices(graph->getGraph()))) {
        const std::shared_ptr<Actor> actor = graph->getActor(vertex);
        made.emplace_back(actor, createActorSession(actor, deviceSessionOf(*actor, *m_owner)));
    }
    // The blocks after all the sessions: made one after the other, their
    // objects lie together in memory, where every firing reads its own.
    for (const auto& [actor, session] : made)
        session->bind();
    for (const auto& [actor, session] : made)
        keepActorSession(actor, session);
    // Sessions made after the start take memory of their own.
    m_arena.reset();
}

std::vector<std::shared_ptr<Actor>> ExecutionSession::firingOrder() const {
    return FiringPlan::firstFirings(m_program ? m_program->getSchedule().get() : nullptr);
}

// Each actor's room holds its session, then its variable sessions, inputs,
// outputs and state variables, then the sessions of the ports its outputs
// feed, in the order a firing touches them. Actors the schedule never fires
// come last, in the graph's order.
std::shared_ptr<SessionArena> ExecutionSession::layOut(std::size_t actorSessionSize) const {
    std::unordered_map<const Actor*, std::vector<const Port*>> portsOf;
    for (const auto& [edge, entry] : *m_mapping)
        if (entry.connector && entry.port) {
            std::vector<const Port*>& ports = portsOf[entry.connector->getActor().get()];
            // Three edges leaving one output through the same port list it once, so its room is
            // not counted three times.
            if (std::find(ports.begin(), ports.end(), entry.port.get()) == ports.end())
                ports.push_back(entry.port.get());
        }
    std::vector<std::shared_ptr<Actor>> actors = firingOrder();
    const std::shared_ptr<SDFGraph>& graph = m_program->getSDFGraph();
    for (const SDFGraph::Vertex vertex : boost::make_iterator_range(boost::vertices(graph->getGraph())))
        actors.push_back(graph->getActor(vertex));
    SessionArena::Layout layout;
    for (const std::shared_ptr<Actor>& actor : actors) {
        layout.reserve(actor.get(), SessionArena::Part::ActorSession, actorSessionSize);
        layout.reserve(actor.get(), SessionArena::Part::VariableSessions,
                       (actor->getNumConnectors() + actor->getNumStateVariables()) *
                           sizeof(orvogen::sim::session::VariableSession));
        for (const Port* const port : portsOf[actor.get()])
            layout.reserve(port, SessionArena::Part::PortSession, sizeof(PortExecutionSession));
    }
    return SessionArena::create(std::move(layout));
}

// Takes the room that layOut reserved under the same owner and part; without an arena the default
// placement applies.
orvogen::sim::session::Placement ExecutionSession::placementOf(const void* owner, SessionArena::Part part) {
    return m_arena ? m_arena->take(owner, part) : orvogen::sim::session::Placement();
}

std::shared_ptr<ActorExecutionSession>
ExecutionSession::getActorSession(const std::shared_ptr<Actor>& actor) const {
    std::lock_guard lock(m_lock);
    const auto entry = m_actorSessions.find(actor);
    return entry != m_actorSessions.end() ? entry->second : nullptr;
}

// Returns the existing session if there is one, so a repeated add neither binds nor registers
// twice.
std::shared_ptr<ActorExecutionSession>
ExecutionSession::addActorSession(const std::shared_ptr<Actor>& actor) {
    if (auto session = getActorSession(actor))
        return session;
    // Made outside the lock: binding a plug-in may take long, and only the
    // worker adds sessions.
    auto session = createActorSession(actor, deviceSessionOf(*actor, *m_owner));
    session->bind();
    // Kept only after bind, so getActorSession does not hand out an unbound session.
    keepActorSession(actor, session);
    return session;
}

void ExecutionSession::keepActorSession(const std::shared_ptr<Actor>& actor,
                                        const std::shared_ptr<ActorExecutionSession>& session) {
    {
        std::lock_guard lock(m_lock);
        m_actorSessions.emplace(actor, session);
        m_indexStale = true;
    }
    // Registered after m_lock is released, so the actor's observer code does not run under it. A
    // later DelegateCreated from the actor makes on_notify announce the session.
    actor->registerObserver(DataRole::DelegateCreated, this);
}

void ExecutionSession::removeActorSession(const std::shared_ptr<Actor>& actor) {
    {
        std::lock_guard lock(m_lock);
        m_actorSessions.erase(actor);
        // The index holds a raw pointer to the erased session, so it must be rebuilt before the
        // next firing uses it.
        m_indexStale = true;
    }
    actor->deregisterObserver(DataRole::DelegateCreated, this);
}

std::shared_ptr<PortExecutionSession>
ExecutionSession::getPortSession(const std::shared_ptr<Port>& port) const {
    std::lock_guard lock(m_lock);
    const auto entry = m_portSessions.find(port);
    return entry != m_portSessions.end() ? entry->second : nullptr;
}

// The initial value counts only when the session is new; an existing one keeps its tokens.
std::shared_ptr<PortExecutionSession> ExecutionSession::addPortSession(const std::shared_ptr<Port>& port,
                                                                       const Variant& initial) {
    std::lock_guard lock(m_lock);
    auto& session = m_portSessions[port];
    // Each edge counts its own delay (m_delays), not the port.
    if (!session)
        session = PortExecutionSession::create(port, 0, initial,
                                               placementOf(port.get(), SessionArena::Part::PortSession));
    m_indexStale = true;
    return session;
}

void ExecutionSession::removePortSession(const std::shared_ptr<Port>& port) {
    std::lock_guard lock(m_lock);
    m_portSessions.erase(port);
    m_indexStale = true;
}

// The pointer leads into the index's array, so use it only until the next rebuild. It is null for
// an actor without a session.
const ActorFiring* ExecutionSession::getFiring(const Actor& actor) {
    updateIndex();
    return m_firings.find(actor);
}

// The plan points into m_firings, so a new generation makes it outdated even when the schedule is
// the same.
const FiringPlan& ExecutionSession::getFiringPlan(const std::shared_ptr<SDFScheduleNode>& schedule) {
    updateIndex();
    if (m_plan.schedule() != schedule || m_plan.generation() != m_indexGeneration)
        m_plan.make(schedule, m_indexGeneration, m_firings);
    return m_plan;
}

// The flag is cleared before the rebuild, so a change that arrives meanwhile sets it again and the
// next call rebuilds once more. Clearing it afterwards could lose that change.
void ExecutionSession::updateIndex() {
    // A plain load first: the index is fresh on nearly every period.
    if (!m_indexStale.load(std::memory_order_acquire) || !m_indexStale.exchange(false))
        return;
    std::lock_guard lock(m_lock);
    ++m_indexGeneration;
    m_firings.make(
        m_actorSessions, firingOrder(),
        [this](unsigned edge) -> PortExecutionSession* {
            const auto session = m_portSessions.find(m_mapping->getPort(edge));
            return session != m_portSessions.end() ? session->second.get() : nullptr;
        },
        [this](unsigned edge) -> EdgeDelay* {
            // The index gets the address of the live counter, so reset acts on the same count the
            // firings see. Erasing an entry therefore has to mark the index stale.
            const auto delay = m_delays.find(edge);
            return delay != m_delays.end() ? &delay->second : nullptr;
        });
}

// Tries the kinds of variable in turn: global, connector, state variable. When it returns false,
// value is left unchanged.
bool ExecutionSession::read(const orvogen::model::Variable& variable, Variant& value) const {
    if (const auto* global = dynamic_cast<const orvogen::model::GlobalVariable*>(&variable)) {
        const auto session = m_owner->getGlobalVariableSession(*global);
        if (session)
            value = session->read();
        return session != nullptr;
    }
    if (const auto* connector = dynamic_cast<const Connector*>(&variable)) {
        const auto session = getActorSession(connector->getActor());
        if (!session)
            return false;
        value = connector->getDirection() == ConnectorDirectionType::Output
                    ? session->readOutput(connector->getVarName().c_str())
                    : session->readInput(connector->getVarName().c_str());
        return true;
    }
    if (const auto* state = dynamic_cast<const StateVariable*>(&variable)) {
        const auto session = getActorSession(state->getActor());
        if (session)
            value = session->readStateVariable(state->getVarName().c_str());
        return session != nullptr;
    }
    return false;
}

// Follows the same lookup as read and returns false when no session holds the variable. Connector
// and state writes also mark the actor session as changed; a global write does not do so here.
bool ExecutionSession::write(const orvogen::model::Variable& variable, const Variant& value) {
    if (const auto* global = dynamic_cast<const orvogen::model::GlobalVariable*>(&variable)) {
        const auto session = m_owner->getGlobalVariableSession(*global);
        if (session)
            session->write(value);
        return session != nullptr;
    }
    if (const auto* connector = dynamic_cast<const Connector*>(&variable)) {
        const auto session = getActorSession(connector->getActor());
        if (!session)
            return false;
        if (connector->getDirection() == ConnectorDirectionType::Output)
            session->writeOutput(connector->getVarName().c_str(), value);
        else
            session->writeInput(connector->getVarName().c_str(), value);
        session->setValueChanged();
        return true;
    }
    if (const auto* state = dynamic_cast<const StateVariable*>(&variable)) {
        const auto session = getActorSession(state->getActor());
        if (!session)
            return false;
        session->writeStateVariable(state->getVarName().c_str(), value);
        session->setValueChanged();
        return true;
    }
    return false;
}

// Copies the shared pointers under the lock so that callers can work through the list without
// holding it, even while sessions are added or removed.
std::vector<std::shared_ptr<ActorExecutionSession>> ExecutionSession::actorSessions() const {
    std::lock_guard lock(m_lock);
    std::vector<std::shared_ptr<ActorExecutionSession>> sessions;
    for (const auto& [actor, session] : m_actorSessions)
        sessions.push_back(session);
    return sessions;
}

void ExecutionSession::pollHistory() {
    for (const auto& session : actorSessions())
        session->pollHistory();
}

// The actor sessions are reset before m_lock is taken, since actorSessions locks it too. Then the
// ports are filled anew and the delays start over: an edge of delay 2 with 0 remaining returns to
// 2.
void ExecutionSession::reset() {
    for (const auto& session : actorSessions())
        session->reset();
    std::lock_guard lock(m_lock);
    for (const auto& [port, session] : m_portSessions)
        session->fill(Variant());
    for (auto& [edge, delay] : m_delays)
        delay.remaining = delay.initial;
}

// Runs on whichever thread sends the notification. Graph changes are just recorded here for
// applyGraphChanges, while DelegateCreated is answered at once.
void ExecutionSession::on_notify(const DataRole& role, ObservableType* sender, const Variant& value) {
    if (role == DataRole::DelegateCreated) {
        if (auto* actor = dynamic_cast<Actor*>(sender))
            announceSessionOn(*actor);
        return;
    }
    if (role != DataRole::GraphElementAdded && role != DataRole::GraphElementRemoved)
        return;
    unsigned delay = 0;
    // The delay is read now because the edge may have left the graph by the time the change is
    // applied, for instance when it is added and removed in quick succession.
    if (role == DataRole::GraphElementAdded && value.holds<SDFGraph::EdgeInfo>()) {
        const SDFGraph& graph = *m_program->getSDFGraph();
        delay = graph.getDelay(graph.getEdge(value.get<SDFGraph::EdgeInfo>().id));
    } else if (!value.holds<SDFGraph::EdgeInfo>() && !value.holds<std::shared_ptr<Actor>>()) {
        return;
    }
    // A lock of its own, so a notifying thread need not wait while updateIndex holds m_lock.
    std::lock_guard lock(m_changesLock);
    m_changes.push_back(GraphChange{role, value, delay});
}

// Swapping the list out keeps the lock short and lets new changes queue while these are applied.
// They are applied in arrival order, so an edge finds the session of an actor added before it.
void ExecutionSession::applyGraphChanges() {
    std::vector<GraphChange> changes;
    {
        std::lock_guard lock(m_changesLock);
        changes.swap(m_changes);
    }
    for (const GraphChange& change : changes) {
        const bool added = change.role == DataRole::GraphElementAdded;
        if (change.element.holds<std::shared_ptr<Actor>>()) {
            const auto actor = change.element.get<std::shared_ptr<Actor>>();
            added ? actorAdded(actor) : actorRemoved(actor);
        } else {
            added ? edgeAdded(change) : edgeRemoved(change);
        }
    }
}

void ExecutionSession::actorAdded(const std::shared_ptr<Actor>& actor) {
    const auto session = addActorSession(actor);
    announceSessionOn(*actor);
    // An actor that joins a running program is started here, as it missed the start of the others.
    if (m_running)
        session->start();
}

void ExecutionSession::actorRemoved(const std::shared_ptr<Actor>& actor) {
    const auto session = getActorSession(actor);
    if (session && m_running)
        session->stop();
    removeActorSession(actor);
}

void ExecutionSession::edgeAdded(const GraphChange& change) {
    const auto edge = change.element.get<SDFGraph::EdgeInfo>();
    // Edges from one output share its port; a first edge gets a new port with a count of 1.
    std::shared_ptr<Port> port = m_mapping->findPort(edge.outConnector);
    if (!port)
        port = Port::create(edge.outConnector->getType(), 1);
    m_mapping->addPort(edge.id.value(), edge.outConnector, port);
    const auto source = getActorSession(edge.outConnector->getActor());
    // A new port starts with the source's present output, so the target can read that value rather
    // than an empty one before the source fires again.
    addPortSession(port, source ? source->readOutput(edge.outConnector->getVarName().c_str()) : Variant());
    if (change.delay > 0)
        m_delays.emplace(edge.id.value(), EdgeDelay{change.delay, change.delay});
    // Set again after the delay entry is in place, as a rebuild triggered by addPortSession's mark
    // alone could miss it.
    m_indexStale = true;
}

// Every entry of a removed edge goes, and with the last one the port's
// session, so that no stale entry keeps a port alive.
void ExecutionSession::edgeRemoved(const GraphChange& change) {
    const auto edge = change.element.get<SDFGraph::EdgeInfo>();
    const std::shared_ptr<Actor> target = edge.inConnector->getActor();
    if (const auto session = getActorSession(target)) {
        const char* name = edge.inConnector->getVarName().c_str();
        // The input session may still hold a value that came over the edge; it goes back to the
        // one the actor itself gives for this input.
        session->writeInput(name, target->readInput(name));
        session->setValueChanged();
    }
    // Fetched before removePort, which drops the entry it is looked up by.
    const std::shared_ptr<Port> port = m_mapping->getPort(edge.id.value());
    m_mapping->removePort(edge.id.value());
    m_indexStale = true;
    m_delays.erase(edge.id.value());
    if (!port)
        return;
    // Another edge still using the port keeps its session: with three edges on one port, only the
    // third removal reaches removePortSession.
    for (const auto& [id, entry] : *m_mapping)
        if (entry.port == port)
            return;
    removePortSession(port);
}

// The value sent is the owner's shared session, not this object.
void ExecutionSession::announceSessionOn(ObservableType& observable) {
    const std::shared_ptr<orvogen::sdf::plugin::RunSession> session = m_owner->sharedSession();
    observable.notify(DataRole::ExecutionSessionChanged, &observable, Variant(session));
}

} // namespace orvogen::sdf::sim::session
