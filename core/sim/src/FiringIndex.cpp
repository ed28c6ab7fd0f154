/*
 * Flattens the actor sessions into arrays that a firing can walk without map lookups. make puts
 * the actors in firing order, appends their connected inputs, outputs and ports to shared arrays,
 * and afterwards sets the spans that tie a firing to its part of them. find goes from an actor to
 * its entry through the stored position. The entries hold plain pointers to sessions, ports and
 * delays owned elsewhere, so the index has to be made again when one of those goes away.
 */
#include "orvogen/sdf/sim/session/FiringIndex.h"

#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/sim/session/ActorExecutionSession.h"

#include <unordered_set>

namespace orvogen::sdf::sim::session {

void FiringIndex::make(const ActorSessions& actors, const std::vector<std::shared_ptr<Actor>>& order,
                       const PortOf& portOf, const DelayOf& delayOf) {
    m_firings.clear();
    m_positions.clear();
    m_inputs.clear();
    m_outputs.clear();
    m_ports.clear();
    // The spans are taken once the arrays stopped growing.
    struct Extent {
        std::size_t inputs, inputCount, outputs, outputCount;
    };
    std::vector<Extent> extents;
    // Runs parallel to m_outputs: entry n gives the first index in m_ports and the number of ports
    // of output n. addOutputs appends to both together, or the loop below would pair the wrong
    // ones.
    std::vector<std::pair<std::size_t, std::size_t>> ports;
    for (const ActorSessions::value_type* const entry : inOrder(actors, order)) {
        const auto& [actor, session] = *entry;
        Extent extent{m_inputs.size(), 0, m_outputs.size(), 0};
        addInputs(*actor, *session, portOf, delayOf);
        addOutputs(*actor, *session, portOf, ports);
        // With 5 inputs stored before this actor and 7 after it, its extent starts at 5 and counts
        // 2.
        extent.inputCount = m_inputs.size() - extent.inputs;
        extent.outputCount = m_outputs.size() - extent.outputs;
        extents.push_back(extent);
        m_positions.emplace(actor.get(), m_firings.size());
        m_firings.push_back({session.get(), session->block(), session->variables(), {}, {}});
    }
    for (std::size_t output = 0; output < m_outputs.size(); ++output)
        m_outputs[output].ports = {m_ports.data() + ports[output].first, ports[output].second};
    for (std::size_t at = 0; at < m_firings.size(); ++at) {
        m_firings[at].inputs = {m_inputs.data() + extents[at].inputs, extents[at].inputCount};
        m_firings[at].outputs = {m_outputs.data() + extents[at].outputs, extents[at].outputCount};
    }
}

// Actors in the order that have no session are skipped, repeats count once, and sessions the order
// leaves out follow at the end, so each session gets exactly one firing.
std::vector<const FiringIndex::ActorSessions::value_type*>
FiringIndex::inOrder(const ActorSessions& actors, const std::vector<std::shared_ptr<Actor>>& order) {
    std::vector<const ActorSessions::value_type*> ordered;
    std::unordered_set<const Actor*> placed;
    for (const std::shared_ptr<Actor>& actor : order) {
        const auto entry = actors.find(actor);
        if (entry != actors.end() && placed.insert(actor.get()).second)
            ordered.push_back(&*entry);
    }
    for (const auto& entry : actors)
        if (placed.insert(entry.first.get()).second)
            ordered.push_back(&entry);
    return ordered;
}

// Gives null for an actor that had no session when make last ran.
const ActorFiring* FiringIndex::find(const Actor& actor) const {
    const auto entry = m_positions.find(&actor);
    return entry != m_positions.end() ? &m_firings[entry->second] : nullptr;
}

// A connected input takes part with its first edge (lowest identifier).
void FiringIndex::addInputs(const Actor& actor, const ActorExecutionSession& session, const PortOf& portOf,
                            const DelayOf& delayOf) {
    for (auto entry = actor.getInConnectorsBegin(); entry != actor.getInConnectorsEnd(); ++entry) {
        const Connector& connector = *Actor::connectorFromIterator(entry);
        if (connector.getNumConnectedEdges() == 0)
            continue;
        const unsigned edge = connector.getConnectedEdgesBegin()->value();
        // A missing value session or port drops the input, whereas a null delay is stored as it
        // is.
        auto* const value = session.getInputSession(connector.getVarName()).get();
        auto* const port = portOf(edge);
        if (value && port)
            m_inputs.push_back({&connector, value, port, delayOf(edge)});
    }
}

// An output takes part with the port sessions of all its edges, in ascending
// edge order, when it has any.
void FiringIndex::addOutputs(const Actor& actor, const ActorExecutionSession& session, const PortOf& portOf,
                             std::vector<std::pair<std::size_t, std::size_t>>& ports) {
    for (auto entry = actor.getOutConnectorsBegin(); entry != actor.getOutConnectorsEnd(); ++entry) {
        const Connector& connector = *Actor::connectorFromIterator(entry);
        auto* const value = session.getOutputSession(connector.getVarName()).get();
        const std::size_t first = m_ports.size();
        for (auto edge = connector.getConnectedEdgesBegin(); edge != connector.getConnectedEdgesEnd(); ++edge)
            if (auto* const port = portOf(edge->value()))
                m_ports.push_back(port);
        // Ports already appended for a dropped output are taken off again, so m_ports holds just
        // the runs that the entries in ports describe.
        if (!value || m_ports.size() == first) {
            m_ports.resize(first);
            continue;
        }
        m_outputs.push_back({&connector, value, {}});
        ports.emplace_back(first, m_ports.size() - first);
    }
}

} // namespace orvogen::sdf::sim::session
