#include "orvogen/sim/session/VariableSession.h"

#include "orvogen/model/Variable.h"

#include <mutex>
#include <utility>

namespace orvogen::sim::session {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

std::shared_ptr<VariableSession> VariableSession::create(orvogen::model::Variable* variable) {
    return std::make_shared<VariableSession>(variable);
}

VariableSession::VariableSession(orvogen::model::Variable* variable)
    : m_variable(variable), m_current(::plugin::gui::VariableHistoryBuffer::create(1)),
      m_properties(::plugin::gui::PropertyBuffer::create()) {
    write(m_variable->read());
}

void VariableSession::write(const Variant& value) {
    std::lock_guard lock(m_lock);
    m_current->insert(value);
    m_newest = value;
}

Variant VariableSession::read() const {
    std::lock_guard lock(m_lock);
    return m_newest;
}

std::uint64_t VariableSession::readId() const {
    std::lock_guard lock(m_lock);
    return m_newest.id();
}

Variant VariableSession::getProperty(const std::string& name) const {
    std::lock_guard lock(m_lock);
    return m_variable->getProperty(name);
}

bool VariableSession::setProperty(const std::string& name, const Variant& value) {
    std::lock_guard lock(m_lock);
    if (!m_variable->setProperty(name, value))
        return false;
    (*m_properties)[name] = value;
    m_propertiesChanged = true;
    return true;
}

void VariableSession::reset() {
    write(m_variable->read());
}

unsigned VariableSession::capacity() const {
    return m_sizes.empty() ? 1 : m_sizes.begin()->first;
}

void VariableSession::resizeHistory() {
    m_current->resize(capacity());
    // Shrinking to capacity 0 drops every value, yet a history of capacity 0
    // holds the newest value once written to. It gets it back at once, so
    // that a poll always finds the value that starts the next history.
    if (m_current->empty())
        m_current->insert(m_newest);
}

void VariableSession::registerBufferSize(unsigned size) {
    std::lock_guard lock(m_lock);
    if (m_sizes[size]++ == 0)
        resizeHistory();
}

void VariableSession::deregisterBufferSize(unsigned size) {
    std::lock_guard lock(m_lock);
    const auto found = m_sizes.find(size);
    if (found == m_sizes.end())
        return;
    if (--found->second > 0)
        return;
    m_sizes.erase(found);
    resizeHistory();
}

void VariableSession::pollHistory() {
    History published;
    Properties properties;
    bool announce = false;
    {
        std::lock_guard lock(m_lock);
        const Variant newest = m_newest;
        published = m_current;
        // The seed of the previous poll was handed out already, unless the
        // history overflowed and dropped it.
        if (published->first().id() == m_lastPublished.id())
            published->pop();
        m_lastPublished = newest;
        m_current = ::plugin::gui::VariableHistoryBuffer::create(published->maxSize());
        m_current->insert(newest);
        properties = std::exchange(m_properties, ::plugin::gui::PropertyBuffer::create());
        announce = !published->empty() || m_propertiesChanged;
        m_propertiesChanged = false;
    }
    if (announce)
        m_variable->notify(DataRole::VariableHistoryUpdated, m_variable,
                           Variant(std::make_pair(published, properties)));
}

} // namespace orvogen::sim::session
