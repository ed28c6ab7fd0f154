#include "orvogen/sdf/sim/session/PortExecutionSession.h"

#include "orvogen/sdf/Port.h"

#include <mutex>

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
    : m_buffer(capacity), m_capacity(capacity), m_delay(delay) {}

void PortExecutionSession::push(const Variant& value) {
    std::lock_guard lock(m_mutex);
    m_buffer[m_writeIndex] = value;
    m_writeIndex = (m_writeIndex + 1) % m_capacity;
}

Variant& PortExecutionSession::pop() {
    std::lock_guard lock(m_mutex);
    const unsigned index = m_readIndex;
    m_readIndex = (m_readIndex + 1) % m_capacity;
    return m_buffer[index];
}

Variant& PortExecutionSession::front() {
    std::lock_guard lock(m_mutex);
    return m_buffer[m_readIndex];
}

void PortExecutionSession::clear() {
    std::lock_guard lock(m_mutex);
    m_readIndex = m_capacity - 1;
    m_writeIndex = 0;
}

void PortExecutionSession::fill(const Variant& value) {
    std::lock_guard lock(m_mutex);
    clear();
    for (unsigned i = 0; i < m_capacity; ++i)
        push(value);
}

} // namespace orvogen::sdf::sim::session
