#pragma once

#include "orvogen/sim/session/Placement.h"
#include "zeb/core/variant/Variant.h"

#include <memory>

namespace orvogen::sdf {
class Port;
}

namespace orvogen::sdf::sim::session {

// The tokens of one port of a running dataflow program, in a ring of the
// port's size that starts full. Every write pops the front token and pushes
// the new one, so the ring acts as a register: the front token is the one
// pushed last, and a read never finds it empty. Only the worker moves or
// reads tokens (the GUI thread sees values through the variable sessions),
// so the ring has no lock; the references that front and pop return are
// copied before use. A session is one cache line, and what a firing touches
// lies in it: the ring of a port of one place (most ports) is a token inside
// the session.
class alignas(64) PortExecutionSession {
public:
    // Filled with `initial`; `delay` consumer firings ignore the port at
    // first. The port's size is at least 1. Made in the placement when it
    // has room.
    static std::shared_ptr<PortExecutionSession>
    create(const std::shared_ptr<orvogen::sdf::Port>& port, unsigned delay,
           const zeb::core::variant::Variant& initial,
           const orvogen::sim::session::Placement& placement = {});
    PortExecutionSession(const PortExecutionSession&) = delete;
    PortExecutionSession& operator=(const PortExecutionSession&) = delete;

    void push(const zeb::core::variant::Variant& value) {
        m_tokens[m_writeIndex] = value;
        m_writeIndex = next(m_writeIndex);
    }
    zeb::core::variant::Variant& pop() {
        const unsigned index = m_readIndex;
        m_readIndex = next(m_readIndex);
        return m_tokens[index];
    }
    zeb::core::variant::Variant& front() { return m_tokens[m_readIndex]; }
    // Starts the ring over, empty; the tokens stay in place.
    void clear();
    // Every place holds `value` again; the delay stays as it is.
    void fill(const zeb::core::variant::Variant& value);

    // The consumer firings that still ignore this port.
    unsigned getDelay() const { return m_delay; }
    // One consumer firing passed the port by; only while the delay is above 0.
    void countDelayDown() { --m_delay; }

private:
    PortExecutionSession(unsigned capacity, unsigned delay);

    unsigned next(unsigned index) const { return index + 1 == m_capacity ? 0 : index + 1; }

    // The ring: m_token for one place, else the buffer's places.
    zeb::core::variant::Variant* m_tokens;
    unsigned m_capacity;
    unsigned m_readIndex = 0;
    unsigned m_writeIndex = 0;
    unsigned m_delay;
    zeb::core::variant::Variant m_token;
    std::unique_ptr<zeb::core::variant::Variant[]> m_buffer;
};

} // namespace orvogen::sdf::sim::session
