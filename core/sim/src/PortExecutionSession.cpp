#include "orvogen/sdf/sim/session/PortExecutionSession.h"

#include "orvogen/sdf/Port.h"

namespace orvogen::sdf::sim::session {

using zeb::core::variant::Variant;

std::shared_ptr<PortExecutionSession>
PortExecutionSession::create(const std::shared_ptr<orvogen::sdf::Port>& port, unsigned delay,
                             const Variant& initial) {
    std::shared_ptr<PortExecutionSession> session(new PortExecutionSession(port->getCount(), delay));
    session->fill(initial);
    return session;
}

PortExecutionSession::PortExecutionSession(unsigned capacity, unsigned delay)
    : m_capacity(capacity), m_delay(delay), m_buffer(capacity > 1 ? capacity : 0) {
    m_tokens = capacity > 1 ? m_buffer.data() : &m_token;
}

void PortExecutionSession::clear() {
    m_readIndex = m_capacity - 1;
    m_writeIndex = 0;
}

void PortExecutionSession::fill(const Variant& value) {
    clear();
    for (unsigned i = 0; i < m_capacity; ++i)
        push(value);
}

} // namespace orvogen::sdf::sim::session
