#pragma once

#include "orvogen/sdf/sim/session/ActorFiring.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace orvogen::sdf {
class Actor;
}

namespace orvogen::sdf::sim::session {

// What every firing of a program's actors touches (ActorFiring), made in one
// go from the actor sessions, the port mapping and the port sessions: the
// firings and the inputs, outputs and outputs' ports of all the actors lie in
// four arrays, one actor's after the other's in the order a period fires
// them first, so that a period reads them in a stream.
class FiringIndex {
public:
    using ActorSessions = std::map<std::shared_ptr<Actor>, std::shared_ptr<ActorExecutionSession>>;
    // The port session of an edge, or null.
    using PortOf = std::function<PortExecutionSession*(unsigned edge)>;
    // The delay count of an edge, or null.
    using DelayOf = std::function<EdgeDelay*(unsigned edge)>;

    FiringIndex() = default;
    FiringIndex(const FiringIndex&) = delete;
    FiringIndex& operator=(const FiringIndex&) = delete;

    // Replaces the index, with the actors of `order` first, in that order,
    // and the others after them; what find returned before is gone.
    void make(const ActorSessions& actors, const std::vector<std::shared_ptr<Actor>>& order,
              const PortOf& portOf, const DelayOf& delayOf);
    // Null for an actor without session.
    const ActorFiring* find(const Actor& actor) const;

private:
    static std::vector<const ActorSessions::value_type*>
    inOrder(const ActorSessions& actors, const std::vector<std::shared_ptr<Actor>>& order);
    void addInputs(const Actor& actor, const ActorExecutionSession& session, const PortOf& portOf,
                   const DelayOf& delayOf);
    // Each output's ports' position and number in m_ports.
    void addOutputs(const Actor& actor, const ActorExecutionSession& session, const PortOf& portOf,
                    std::vector<std::pair<std::size_t, std::size_t>>& ports);

    std::vector<ActorFiring> m_firings;
    std::unordered_map<const Actor*, std::size_t> m_positions;
    std::vector<ActorFiring::Input> m_inputs;
    std::vector<ActorFiring::Output> m_outputs;
    std::vector<PortExecutionSession*> m_ports;
};

} // namespace orvogen::sdf::sim::session
