/*
 * Keeps the tokens of one port in slots that create sizes from the port's count and fills with an
 * initial value.
 */
#include "orvogen/sdf/sim/session/PortExecutionSession.h"

#include "orvogen/sdf/Port.h"

namespace orvogen::sdf::sim::session {

using zeb::core::variant::Variant;

std::shared_ptr<PortExecutionSession>
PortExecutionSession::create(const std::shared_ptr<orvogen::sdf::Port>& port, unsigned delay,
                             const Variant& initial, const orvogen::sim::session::Placement& placement) {
    const auto session = placement.make<PortExecutionSession>(
        [&](void* memory) { return new (memory) PortExecutionSession(port->getCount(), delay); });
    session->fill(initial);
    return session;
}

static_assert(sizeof(PortExecutionSession) == 64, "a port session is one cache line");

PortExecutionSession::PortExecutionSession(unsigned capacity, unsigned delay)
    : m_capacity(capacity), m_delay(delay),
      m_buffer(capacity > 1 ? std::make_unique<Variant[]>(capacity) : nullptr) {
    // A single token lives inside the object and needs no allocation. m_tokens then points into
    // the session itself, so its bytes must not be moved.
    m_tokens = capacity > 1 ? m_buffer.get() : &m_token;
}

void PortExecutionSession::clear() {
    // For capacity 4 the read index starts at 3, just behind the write index at 0.
    m_readIndex = m_capacity - 1;
    m_writeIndex = 0;
}

void PortExecutionSession::fill(const Variant& value) {
    clear();
    for (unsigned i = 0; i < m_capacity; ++i)
        push(value);
}

} // namespace orvogen::sdf::sim::session
