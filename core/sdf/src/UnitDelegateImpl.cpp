#include "orvogen/sdf/plugin/UnitDelegateImpl.h"

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/plugin/RunSession.h"

#include <utility>

namespace orvogen::sdf::plugin {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

UnitDelegateImpl::UnitDelegateImpl(const std::shared_ptr<Actor>& actor)
    : ::plugin::simulation::UnitDelegate(actor.get()), m_actor(actor) {
    if (!m_actor)
        return;
    m_actor->getModel()->registerObserver(DataRole::ExecutionSessionChanged, this);
    m_actor->registerObserver(DataRole::GraphElementAdded, this);
    m_actor->registerObserver(DataRole::GraphElementRemoved, this);
    // A running session answers DelegateCreated on the actor, not on the
    // subprogram; without listening there a delegate made during a run would
    // never reach the run-time callback.
    m_actor->registerObserver(DataRole::ExecutionSessionChanged, this);
    m_actor->notify(DataRole::DelegateCreated, m_actor.get(), Variant(this));
}

UnitDelegateImpl::~UnitDelegateImpl() {
    detachFromObservables();
}

::plugin::simulation::UnitCallback* UnitDelegateImpl::engineCallback() const {
    std::lock_guard lock(m_lock);
    return getSimCallback();
}

int UnitDelegateImpl::executionMode() const {
    return m_actor ? m_actor->getModel()->getProject()->executionMode() : 0;
}

void UnitDelegateImpl::on_notify(const DataRole& role, ObservableType*, const Variant& value) {
    switch (role) {
    case DataRole::GraphElementAdded: {
        m_actor->getModel()->registerObserver(DataRole::ExecutionSessionChanged, this);
        bool running = false;
        {
            std::lock_guard lock(m_lock);
            running = m_session != nullptr;
            if (!running)
                setSimCallback(m_actor.get());
        }
        // Announced without our lock held: the session's answer runs its own
        // code, and takes its own locks, before it binds us.
        if (running)
            m_actor->notify(DataRole::DelegateCreated, m_actor.get(), Variant(this));
        return;
    }
    case DataRole::GraphElementRemoved: {
        m_actor->getModel()->deregisterObserver(DataRole::ExecutionSessionChanged, this);
        std::lock_guard lock(m_lock);
        setSimCallback(nullptr);
        return;
    }
    case DataRole::ExecutionSessionChanged:
        bindSession(value.get<std::shared_ptr<RunSession>>());
        return;
    default:
        return;
    }
}

// The session is asked before the lock is taken: it may hold its own lock
// while it announces itself. The session ended is released after the lock:
// the last reference takes it down.
void UnitDelegateImpl::bindSession(const std::shared_ptr<RunSession>& session) {
    ::plugin::simulation::UnitCallback* const callback =
        session ? session->getActorCallback(m_actor) : m_actor.get();
    std::shared_ptr<RunSession> ended;
    std::lock_guard lock(m_lock);
    ended = std::exchange(m_session, session);
    setSimCallback(callback);
}

} // namespace orvogen::sdf::plugin
