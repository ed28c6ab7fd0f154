#pragma once

#include <span>

namespace orvogen::sdf {
class Connector;
}

namespace orvogen::sim::session {
class VariableSession;
}

namespace orvogen::sdf::sim::session {

class ActorExecutionSession;
class PortExecutionSession;

// An edge's initial tokens and the consumer firings that still pass its port
// by.
struct EdgeDelay {
    unsigned initial;
    unsigned remaining;
};

// What one firing of an actor reads and writes, resolved from the actor's
// connectors, the port mapping and the sessions when the program session
// makes its index, so that a firing looks nothing up by name or edge. Only a
// connector with a variable session and an edge with a port session takes part.
// The inputs, outputs and ports of all the program's actors lie in a few
// arrays of the program session, one actor's after the other's.
struct ActorFiring {
    // A connected input: its variable session and the port session and delay
    // of its first edge (lowest identifier); `delay` is null for an edge
    // without initial tokens.
    struct Input {
        const Connector* connector;
        orvogen::sim::session::VariableSession* value;
        PortExecutionSession* port;
        EdgeDelay* delay;
    };
    // An output: its variable session and the port session of each of its
    // edges, in ascending edge order.
    struct Output {
        const Connector* connector;
        orvogen::sim::session::VariableSession* value;
        std::span<PortExecutionSession* const> ports;
    };

    ActorExecutionSession* session;
    // The block object the session bound, or null: read here, a period asks
    // for its memory ahead without waiting for the session's.
    const void* block;
    // The sessions of all the actor's variables, those the block reads by
    // name included.
    std::span<const orvogen::sim::session::VariableSession> variables;
    // In the actor's connector order.
    std::span<const Input> inputs;
    std::span<const Output> outputs;
};

} // namespace orvogen::sdf::sim::session
