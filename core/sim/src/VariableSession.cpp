#include "orvogen/sim/session/VariableSession.h"

#include "orvogen/model/TypeTemplate.h"
#include "orvogen/model/Variable.h"
#include "util/observer/Observer.h"

#include <mutex>
#include <new>
#include <string>
#include <utility>

namespace orvogen::sim::session {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

std::shared_ptr<VariableSession> VariableSession::create(orvogen::model::Variable* variable, Lock lock) {
    return std::make_shared<VariableSession>(variable, std::move(lock));
}

static_assert(sizeof(VariableSession) == 64, "a session is one cache line");

std::vector<std::shared_ptr<VariableSession>>
VariableSession::createGroup(const std::vector<orvogen::model::Variable*>& variables, const Lock& lock,
                             const Placement& placement) {
    // The sessions in one piece of memory, the placement's or one of its
    // own; the group's share of ownership keeps it, and every session handed
    // out shares it.
    class Group {
    public:
        Group(std::size_t size, const Placement& placement)
            : m_keeper(placement.keeper()),
              m_storage(
                  placement.fits(size * sizeof(VariableSession), alignof(VariableSession))
                      ? static_cast<VariableSession*>(placement.memory())
                      : static_cast<VariableSession*>(::operator new (
                            size * sizeof(VariableSession), std::align_val_t{alignof(VariableSession)}))),
              m_own(m_storage != placement.memory()) {}
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
        ~Group() {
            while (m_made > 0)
                m_storage[--m_made].~VariableSession();
            if (m_own)
                ::operator delete (m_storage, std::align_val_t{alignof(VariableSession)});
        }
        VariableSession* make(orvogen::model::Variable* variable, const Lock& lock) {
            VariableSession* const session = new (m_storage + m_made) VariableSession(variable, lock);
            ++m_made;
            return session;
        }

    private:
        std::shared_ptr<const void> m_keeper;
        VariableSession* m_storage;
        bool m_own;
        std::size_t m_made = 0;
    };
    std::vector<std::shared_ptr<VariableSession>> sessions;
    if (variables.empty())
        return sessions;
    const auto group = std::make_shared<Group>(variables.size(), placement);
    for (orvogen::model::Variable* variable : variables)
        sessions.emplace_back(group, group->make(variable, lock));
    return sessions;
}

namespace {

// One value for each answer to the "type" property: every session with that
// answer hands out copies of it, so that a block asking on every firing finds
// the answer's text in the cache, not a text of its own session's.
const Variant& sharedTypeName(const Variant& answer) {
    static std::mutex lock;
    static std::map<std::pair<int, std::string>, Variant> answers;
    std::lock_guard held(lock);
    return answers.try_emplace({static_cast<int>(answer.type()), answer.toString()}, answer).first->second;
}

} // namespace

// Forgets the session's answer to the "type" property when the type takes
// another specialization.
class VariableSession::TypeWatch final
    : public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    TypeWatch(const VariableSession& session, orvogen::model::Type& type) : m_session(session) {
        type.registerObserver(DataRole::TypeChanged, this);
    }
    TypeWatch(const TypeWatch&) = delete;
    TypeWatch& operator=(const TypeWatch&) = delete;
    ~TypeWatch() override { detachFromObservables(); }

    void on_notify(const DataRole& role, ObservableType*, const Variant&) override {
        if (role == DataRole::TypeChanged)
            m_session.forgetTypeName();
    }

private:
    const VariableSession& m_session;
};

VariableSession::VariableSession(orvogen::model::Variable* variable, Lock lock)
    : m_lock(lock.get()), m_rest(std::make_unique<Rest>(
                              Rest{variable, std::move(lock), ::plugin::gui::PropertyBuffer::create()})) {
    write(variable->read());
}

VariableSession::~VariableSession() = default;

Variant VariableSession::getProperty(std::string_view name) const {
    std::lock_guard lock(*m_lock);
    if (name == orvogen::model::Variable::typeProperty)
        return typeName();
    return m_rest->variable->getProperty(std::string(name));
}

// The answer changes only with the specialization of a type template: the
// watch on it, set before the answer is made, lets no change slip through.
const Variant& VariableSession::typeName() const {
    if (!m_typeName) {
        Rest& rest = *m_rest;
        orvogen::model::Type* const type = rest.variable->getType().get();
        if (!rest.typeWatch && orvogen::model::isTypeTemplate(type))
            rest.typeWatch = std::make_unique<TypeWatch>(*this, *type);
        m_typeName = &sharedTypeName(rest.variable->getProperty(orvogen::model::Variable::typeProperty));
    }
    return *m_typeName;
}

void VariableSession::forgetTypeName() const {
    std::lock_guard lock(*m_lock);
    m_typeName = nullptr;
}

void VariableSession::keepHistory(History history) {
    m_rest->history = std::move(history);
    m_history = m_rest->history.get();
}

bool VariableSession::setProperty(const std::string& name, const Variant& value) {
    // Outside the lock: the model variable announces the change, and its
    // observers may wait for what a worker holding the lock waits for.
    if (!m_rest->variable->setProperty(name, value))
        return false;
    std::lock_guard lock(*m_lock);
    (*m_rest->properties)[name] = value;
    m_rest->propertiesChanged = true;
    return true;
}

void VariableSession::reset() {
    write(m_rest->variable->read());
}

unsigned VariableSession::capacity() const {
    return m_rest->sizes.empty() ? 1 : m_rest->sizes.begin()->first;
}

void VariableSession::resizeHistory() {
    const unsigned values = capacity();
    if (values <= 1) {
        keepHistory(nullptr);
        return;
    }
    if (m_history) {
        m_history->resize(values);
        return;
    }
    // What a history of one value would hold now: the newest value.
    keepHistory(::plugin::gui::VariableHistoryBuffer::create(values));
    m_history->insert(m_newest);
}

void VariableSession::registerBufferSize(unsigned size) {
    std::lock_guard lock(*m_lock);
    if (m_rest->sizes[size]++ == 0)
        resizeHistory();
}

void VariableSession::deregisterBufferSize(unsigned size) {
    std::lock_guard lock(*m_lock);
    const auto found = m_rest->sizes.find(size);
    if (found == m_rest->sizes.end())
        return;
    if (--found->second > 0)
        return;
    m_rest->sizes.erase(found);
    resizeHistory();
}

VariableSession::History VariableSession::takeHistory() {
    if (!m_history) {
        if (m_newest.id() == m_rest->lastPublished.id())
            return nullptr;
        History published = ::plugin::gui::VariableHistoryBuffer::create(capacity());
        published->insert(m_newest);
        return published;
    }
    History published = m_rest->history;
    keepHistory(::plugin::gui::VariableHistoryBuffer::create(capacity()));
    m_history->insert(m_newest);
    // The seed of the previous poll was handed out already, unless the
    // history overflowed and dropped it.
    if (published->first().id() == m_rest->lastPublished.id())
        published->pop();
    return published;
}

void VariableSession::pollHistory() {
    History published;
    Properties properties;
    {
        std::lock_guard lock(*m_lock);
        published = takeHistory();
        m_rest->lastPublished = m_newest;
        if ((!published || published->empty()) && !m_rest->propertiesChanged)
            return;
        if (!published)
            published = ::plugin::gui::VariableHistoryBuffer::create(capacity());
        properties = std::exchange(m_rest->properties, ::plugin::gui::PropertyBuffer::create());
        m_rest->propertiesChanged = false;
    }
    m_rest->variable->notify(DataRole::VariableHistoryUpdated, m_rest->variable,
                             Variant(std::make_pair(published, properties)));
}

} // namespace orvogen::sim::session
