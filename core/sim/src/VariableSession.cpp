#include "orvogen/sim/session/VariableSession.h"

#include "orvogen/model/Variable.h"

#include <mutex>
#include <utility>

namespace orvogen::sim::session {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

std::shared_ptr<VariableSession> VariableSession::create(orvogen::model::Variable* variable, Lock lock) {
    return std::make_shared<VariableSession>(variable, std::move(lock));
}

VariableSession::VariableSession(orvogen::model::Variable* variable, Lock lock)
    : m_lock(std::move(lock)), m_variable(variable), m_properties(::plugin::gui::PropertyBuffer::create()) {
    write(m_variable->read());
}

void VariableSession::write(const Variant& value) {
    std::lock_guard lock(*m_lock);
    m_newest = value;
    if (m_history)
        m_history->insert(value);
}

Variant VariableSession::read() const {
    std::lock_guard lock(*m_lock);
    return m_newest;
}

std::uint64_t VariableSession::readId() const {
    std::lock_guard lock(*m_lock);
    return m_newest.id();
}

Variant VariableSession::getProperty(const std::string& name) const {
    std::lock_guard lock(*m_lock);
    return m_variable->getProperty(name);
}

bool VariableSession::setProperty(const std::string& name, const Variant& value) {
    // Outside the lock: the model variable announces the change, and its
    // observers may wait for what a worker holding the lock waits for.
    if (!m_variable->setProperty(name, value))
        return false;
    std::lock_guard lock(*m_lock);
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
    const unsigned values = capacity();
    if (values <= 1) {
        m_history.reset();
        return;
    }
    if (m_history) {
        m_history->resize(values);
        return;
    }
    // What a history of one value would hold now: the newest value.
    m_history = ::plugin::gui::VariableHistoryBuffer::create(values);
    m_history->insert(m_newest);
}

void VariableSession::registerBufferSize(unsigned size) {
    std::lock_guard lock(*m_lock);
    if (m_sizes[size]++ == 0)
        resizeHistory();
}

void VariableSession::deregisterBufferSize(unsigned size) {
    std::lock_guard lock(*m_lock);
    const auto found = m_sizes.find(size);
    if (found == m_sizes.end())
        return;
    if (--found->second > 0)
        return;
    m_sizes.erase(found);
    resizeHistory();
}

VariableSession::History VariableSession::takeHistory() {
    if (!m_history) {
        if (m_newest.id() == m_lastPublished.id())
            return nullptr;
        History published = ::plugin::gui::VariableHistoryBuffer::create(capacity());
        published->insert(m_newest);
        return published;
    }
    History published = std::exchange(m_history, ::plugin::gui::VariableHistoryBuffer::create(capacity()));
    m_history->insert(m_newest);
    // The seed of the previous poll was handed out already, unless the
    // history overflowed and dropped it.
    if (published->first().id() == m_lastPublished.id())
        published->pop();
    return published;
}

void VariableSession::pollHistory() {
    History published;
    Properties properties;
    {
        std::lock_guard lock(*m_lock);
        published = takeHistory();
        m_lastPublished = m_newest;
        if ((!published || published->empty()) && !m_propertiesChanged)
            return;
        if (!published)
            published = ::plugin::gui::VariableHistoryBuffer::create(capacity());
        properties = std::exchange(m_properties, ::plugin::gui::PropertyBuffer::create());
        m_propertiesChanged = false;
    }
    m_variable->notify(DataRole::VariableHistoryUpdated, m_variable,
                       Variant(std::make_pair(published, properties)));
}

} // namespace orvogen::sim::session
